#pragma once
// The rider page: browse the riders, unlock them with coins, name them and choose the one to
// ride with. Ownership, prices and names are kept in the rider page's preference keys.
//
// Contract:
// - First frame: shows rider 0, marks it owned, writes the prices of riders 0..5 once per
//   installation ("FirstOpenChar"), refreshes, then sets "FirstOpenChar".
// - A refusal (too few coins to unlock, or fewer than 100 to confirm a name) opens the menu's
//   not-enough-coins page and stores and spends nothing. Confirming a name returns to the
//   title page; an empty name is stored as "NameYourPlayer" free of charge.
// - Every debit refreshes the coin labels of the page on show. An empty rider list makes every
//   operation a no-op.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "stable/PlayerObjects.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <cstdint>
#include <string>
#include <vector>

class CharacterSelection : public Engine::Component {
public:
    static constexpr int k_PricedRiders = 6;
    static constexpr std::int32_t k_UnlockPriceStep = 10000;
    static constexpr std::int32_t k_NamePrice = 100;
    static constexpr const char* k_UnnamedRider = "NameYourPlayer";

    // Scene data.
    std::vector<::PlayerObjects> PlayerObjects;
    Engine::Ref<Engine::UI::Label> CharName;
    Engine::Ref<Engine::SceneObject> UnlockCharacyerBtn;
    Engine::Ref<Engine::UI::Label> UnlockCharacterText;
    Engine::Ref<Engine::SceneObject> PlayBtn;
    Engine::Ref<Engine::SceneObject> NotEnough;
    Engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> MainMenu;
    Engine::Ref<Engine::UI::InputField> NameField;
    Engine::Ref<Engine::UI::Label> nameField;

    // Bound to the page's controls.
    void NextCharacter();
    void PreviousCharacter();
    void UnlockCharacter();
    void NameYourPlayer();
    /// Accepts the typed rider name (it bears the horse shop's name for the same action).
    void EnterHorseNameOK();
    void SkipPlayerName();
    void NotEnoughCoins();
    void SelectCharacter();

    /// The browsed rider.
    int browsedIndex() const { return i; }

protected:
    void Start() override;

private:
    void Initialize();
    void Browse(int step);
    ::PlayerObjects* Browsed();
    TowerDefense::UI::HUD::TowerDefenseMainMenu* menu() const { return MainMenu.get(); }

    int i = 0;
};
