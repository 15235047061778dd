#pragma once
// The horse shop page: browse the horses, unlock them, buy five ability upgrades per horse, put
// decorations on, name them and choose the one to ride. Everything it decides is kept in the
// preference keys of the horse shop; coins come from the game manager's wallet; refusals and
// follow-up pages go through the main menu. Upgrades also set the horse's shared riding
// variables.
//
// Contract:
// - First frame: shows horse 0, marks it owned and, once per installation ("FirstOpen"), writes
//   the starting prices of all twelve horses and sets the riding variables of the horses that
//   exist (at most twelve) from the shared values.
// - An upgrade checks "fully upgraded" (level above 10) before the balance; a refusal opens the
//   menu's fully-upgraded or not-enough-coins page and stores and spends nothing.
// - Speed, Stamina and Health presses copy the shared values into the browsed horse's riding
//   variables whether or not the purchase went through.
// - Decorations cost 500 to put on and are free to take off, but both need 500 coins. Showing a
//   horse sets its stage decorations from their keys, so the stage always shows what was paid.
// - Every debit refreshes the coin labels of the page on show.
// - Thin content is tolerated: a model with too few children leaves those decorations empty
//   (logged once per horse) and a decoration without an object does nothing after the balance
//   test; an empty horse list makes every operation a no-op.

#include "data/PreferenceKeys.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "stable/PlayerCharacters.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <cstdint>
#include <string>
#include <vector>

class PlayerUpgrades : public Engine::Component {
public:
    static constexpr int k_ShopHorses = 12;
    /// Levels above this are full.
    static constexpr std::int32_t k_TopBuyableLevel = 10;
    static constexpr std::int32_t k_DecorationPrice = 500;
    static constexpr std::int32_t k_NamePrice = 100;
    static constexpr std::int32_t k_UnlockPriceStep = 10000;
    static constexpr float k_UpgradeStep = 0.1f;
    static constexpr const char* k_FullText = "FULL";
    static constexpr const char* k_UnnamedHorse = "NameYourHorse";

    // Scene data.
    std::vector<PlayerCharacters> Character;
    Engine::Ref<Engine::SceneObject> NotEnoughCoinsMsg;
    Engine::Ref<Engine::SceneObject> FullyUpgrade;
    Engine::Ref<Engine::SceneObject> UnlockPlayerBtn;
    Engine::Ref<Engine::SceneObject> PlayBtn;
    Engine::Ref<Engine::SceneObject> HorseNamePanel;
    Engine::Ref<Engine::UI::InputField> NameField;
    Engine::Ref<Engine::UI::Label> UnlockPlayerText;
    Engine::Ref<Engine::UI::Label> ShopStrengthPriceText;
    Engine::Ref<Engine::UI::Label> ShopSpeedPriceText;
    Engine::Ref<Engine::UI::Label> ShopStaminaPriceText;
    Engine::Ref<Engine::UI::Label> ShopHealthPriceText;
    Engine::Ref<Engine::UI::Label> nameField;
    Engine::Ref<Engine::UI::Slider> StrengthSlider;
    Engine::Ref<Engine::UI::Slider> SpeedSlider;
    Engine::Ref<Engine::UI::Slider> StaminaSlider;
    Engine::Ref<Engine::UI::Slider> HealthSlider;
    Engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> MainMenu;

    // Bound to the page's controls.
    void NextPlayer();
    void PreviousPlayer();
    void StrengthUpgrade();
    void SpeedUpgrade();
    void StaminaUpgrade();
    void AttackUpgrade();
    void HealthUpgrade();
    void UnlockPlayer();
    void AddSaddle();
    void AddArmor();
    void AddMane();
    void AddCarriage();
    void AddReins();
    void NameYourHorse();
    void EnterHorseNameOK();
    void SkipHorseName();
    void SelectPlayerToPlay();
    void NotEnoughCoins();
    void NotEnoughCoinsFalse();
    void FullyUpgraded();
    void FullyUpgradeFalse();

    /// The browsed horse.
    int browsedIndex() const { return i; }

protected:
    void Start() override;

private:
    enum class Ability { Strength, Speed, Stamina, Health, Attack };
    enum class Decoration { Saddle, Armor, Mane, CarriageSaddle, Reins };

    void RunFirstOpen();
    void Initialize();
    void CheckMax(const PreferenceKeys::IndexedPreferenceKey<std::int32_t>& price,
                  const PreferenceKeys::IndexedPreferenceKey<std::int32_t>& level,
                  const Engine::Ref<Engine::UI::Label>& label);
    void UpgradeThisAbility(Ability ability);
    void GetReferences();
    void ShowDecorationsFromKeys();
    void ToggleDecoration(Decoration decoration);
    void Browse(int step);
    PlayerCharacters* Browsed();
    TowerDefense::UI::HUD::TowerDefenseMainMenu* menu() const { return MainMenu.get(); }

    int i = 0;
    // Horses whose empty decoration references have been looked up among the model's children.
    std::vector<bool> m_ReferencesLookedUp;
};
