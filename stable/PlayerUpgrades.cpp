/*
 * Runs the horse shop, where horses are browsed, unlocked, upgraded, decorated and named. The
 * index i picks the browsed horse and also its slot in the indexed preference keys, which hold
 * levels, prices, ownership, names and worn decorations. Start fills those keys on the first
 * opening, then Initialize draws the page from them. Purchases write their keys before spending
 * coins, and refusals open a main menu page. Two tables, one for abilities and one for
 * decorations, let a single routine serve each kind.
 */
#include "stable/PlayerUpgrades.h"

#include "core/SaturatingMath.h"
#include "engine/platform/Log.h"
#include "stable/StablePageHelpers.h"

#include <algorithm>
#include <string>

namespace Keys = PreferenceKeys;
using IntKeys = Keys::IndexedPreferenceKey<std::int32_t>;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {

// Ties an ability to its keys: level and price are indexed by horse, while shared is a single
// value for the whole game. startPrice is what RunFirstOpen writes as every horse's first price.
struct AbilityKeys {
    const IntKeys& level;
    const IntKeys& price;
    // Raised by every upgrade of this ability, whichever horse it is for.
    const Keys::PreferenceKey<float>& shared;
    std::int32_t startPrice;
};

// In the order of PlayerUpgrades::Ability.
const AbilityKeys& KeysOf(int ability) {
    // Built on the first call and then reused. The index is not checked, so callers must pass 0 to
    // 4; a new ability needs a row here and a higher k_AbilityCount.
    static const AbilityKeys table[] = {
        {Keys::Strength, Keys::StrengthPrice, Keys::StrengthVar, 280},
        {Keys::Speed, Keys::SpeedPrice, Keys::SpeedVar, 210},
        {Keys::Stamina, Keys::StaminaPrice, Keys::StaminaVar, 270},
        {Keys::Health, Keys::HealthPrice, Keys::HealthVar, 300},
        {Keys::Attack, Keys::AttackPrice, Keys::AttackVar, 250},
    };
    return table[ability];
}
constexpr int k_AbilityCount = 5;

// The price label and level bar of the abilities the page shows them for, in the same order;
// Attack, the last, has neither.
struct AbilityWidgets {
    // Pointers to members name a widget without a page instance; Initialize applies them to itself
    // with this->*.
    Engine::Ref<Engine::UI::Label> PlayerUpgrades::*price;
    Engine::Ref<Engine::UI::Slider> PlayerUpgrades::*level;
};
// Initialize pairs these rows with KeysOf by position, so a row out of order would show one
// ability's price and level in another's widgets.
const AbilityWidgets k_AbilityWidgets[] = {
    {&PlayerUpgrades::ShopStrengthPriceText, &PlayerUpgrades::StrengthSlider},
    {&PlayerUpgrades::ShopSpeedPriceText, &PlayerUpgrades::SpeedSlider},
    {&PlayerUpgrades::ShopStaminaPriceText, &PlayerUpgrades::StaminaSlider},
    {&PlayerUpgrades::ShopHealthPriceText, &PlayerUpgrades::HealthSlider},
};

constexpr const char* k_Who = "The horse shop";

// Describes one decoration: the horse's reference to it, the key that records whether each horse
// wears it, and the name used in warnings.
struct DecorationSlot {
    Engine::Ref<Engine::SceneObject> PlayerCharacters::*object;
    const IntKeys& key;
    // Where the model keeps it when the reference is left empty.
    int modelChild;
    const char* name;
};

// In the order of PlayerUpgrades::Decoration.
const DecorationSlot& SlotOf(int decoration) {
    // Rows are also addressed by number in k_LookupOrder, so reordering them means changing that
    // list as well.
    static const DecorationSlot table[] = {
        {&PlayerCharacters::Saddle, Keys::Saddle, 6, "Saddle"},
        {&PlayerCharacters::Armor, Keys::Armor, 7, "Armor"},
        {&PlayerCharacters::Mane, Keys::Mane, 2, "Mane"},
        {&PlayerCharacters::CarriageSaddle, Keys::CarriageSaddle, 5, "CarriageSaddle"},
        {&PlayerCharacters::Reins, Keys::Reins, 4, "Reins"},
    };
    return table[decoration];
}
constexpr int k_DecorationCount = 5;
// The order in which empty references are filled from the model.
constexpr int k_LookupOrder[] = {2 /*Mane*/, 4 /*Reins*/, 3 /*CarriageSaddle*/, 0 /*Saddle*/,
                                 1 /*Armor*/};

// A horse may leave a riding variable unset; the value then stays in the preference key alone.
void Assign(Riding::FloatVariable* variable, float value) {
    if (variable)
        variable->SetValue(value);
}

void ShowLevel(const Engine::Ref<Engine::UI::Slider>& slider, std::int32_t level) {
    if (Engine::UI::Slider* s = slider.get())
        s->SetValue(static_cast<float>(level));
}

} // namespace

// --- page start ---------------------------------------------------------------------------------

void PlayerUpgrades::Start() {
    // One flag per horse, telling GetReferences whether it has already searched that horse's
    // model.
    m_ReferencesLookedUp.assign(Character.size(), false);
    if (!Character.empty()) {
        Stable::SetShown(Character[0].PlayerCharacter, true);
        Stable::SetPlainText(nameField, Character[0].PlayerNames);
    } else {
        Engine::Log::Warning("[STABLE] The horse shop has no horses");
    }
    // The first horse is owned from the start. Written before Initialize, which reads the key to
    // choose between the play and unlock buttons.
    Keys::LockedPlayer[0].Set(1);
    // Also ahead of Initialize, so the first drawing finds the starting prices already in the
    // keys.
    if (Keys::FirstOpen.Get() == 0)
        RunFirstOpen();
    Initialize();
}

void PlayerUpgrades::RunFirstOpen() {
    Keys::SpeedVar.Set(1);
    Keys::SpeedVarAnim.Set(1);
    Keys::HealthVar.Set(100);
    Keys::StaminaVar.Set(100);
    // Prices for every horse the shop is made for, even when the scene holds fewer.
    for (int n = 0; n < k_ShopHorses; ++n) {
        // Gives each horse its own copy of the starting prices, for example 280 for Strength and
        // 210 for Speed, since upgrades later double them horse by horse.
        for (int a = 0; a < k_AbilityCount; ++a)
            KeysOf(a).price[n].Set(KeysOf(a).startPrice);
        // Prices rise evenly with the index: 0 for the first horse, one step for the second, two
        // for the third.
        Keys::UnlockPrice[n].Set(n * k_UnlockPriceStep);
    }
    // Marks the setup as done; while this key is non-zero, Start skips the method and bought
    // levels and raised prices are not reset.
    Keys::FirstOpen.Set(1);

    // The smaller of the two counts, so the loop below neither runs past the scene's list nor
    // touches horses beyond k_ShopHorses.
    const int horses = std::min<int>(k_ShopHorses, static_cast<int>(Character.size()));
    if (horses < k_ShopHorses)
        Engine::Log::Warning("[STABLE] The horse shop holds " + std::to_string(horses) +
                             " horses; riding values were set for those only");
    for (int n = 0; n < horses; ++n) {
        PlayerCharacters& horse = Character[static_cast<size_t>(n)];
        Assign(horse.SpeedVar, Keys::SpeedVar.Get());
        Assign(horse.SpeedVarAnim, Keys::SpeedVarAnim.Get());
        Assign(horse.StaminaVar, Keys::StaminaVar.Get());
        Assign(horse.HealthVar, Keys::HealthVar.Get());
    }
}

// --- showing the browsed horse -------------------------------------------------------------------

PlayerCharacters* PlayerUpgrades::Browsed() {
    return Stable::EntryAt(Character, i);
}

void PlayerUpgrades::CheckMax(const IntKeys& price, const IntKeys& level,
                              const Engine::Ref<Engine::UI::Label>& label) {
    // A level equal to k_TopBuyableLevel can still be raised, so "full" begins one above it.
    // UpgradeThisAbility uses the same comparison; change both together, or the label and the
    // purchase will disagree.
    if (level[i].Get() > k_TopBuyableLevel)
        Stable::SetText(label, k_FullText);
    else
        Stable::SetText(label, std::to_string(price[i].Get()));
}

void PlayerUpgrades::Initialize() {
    // GetReferences and ShowDecorationsFromKeys dereference Browsed without a check of their own
    // and rely on this one.
    if (!Browsed())
        return;
    int a = 0;
    // Covers four abilities, indices 0 to 3; Attack at index 4 has no row and so is not drawn.
    for (const AbilityWidgets& widgets : k_AbilityWidgets) {
        const AbilityKeys& keys = KeysOf(a++);
        CheckMax(keys.price, keys.level, this->*widgets.price);
        ShowLevel(this->*widgets.level, keys.level[i].Get());
    }
    Stable::SetText(UnlockPlayerText, std::to_string(Keys::UnlockPrice[i].Get()));
    Stable::SetPlainText(nameField, Keys::HorseName[i].Get());

    const bool owned = Keys::LockedPlayer[i].Get() != 0;
    Stable::ShowOwnership(owned, PlayBtn, UnlockPlayerBtn, UnlockPlayerText);

    // Fills empty references first, since the decorations can only be shown or hidden through
    // them.
    GetReferences();
    ShowDecorationsFromKeys();
}

void PlayerUpgrades::GetReferences() {
    // The list may have grown since Start sized the flags; without this the lookup below could
    // read past their end.
    if (m_ReferencesLookedUp.size() < Character.size())
        m_ReferencesLookedUp.resize(Character.size(), false);
    if (m_ReferencesLookedUp[static_cast<size_t>(i)])
        return;
    // Set before the search, so a horse with missing decorations is warned about once and not at
    // each redraw.
    m_ReferencesLookedUp[static_cast<size_t>(i)] = true;

    PlayerCharacters& horse = *Browsed();
    Engine::SceneObject* model = horse.Horse.get();
    std::string missing;
    for (int d : k_LookupOrder) {
        const DecorationSlot& slot = SlotOf(d);
        Engine::Ref<Engine::SceneObject>& reference = horse.*slot.object;
        // A reference set in the scene wins over the model's child.
        if (reference)
            continue;
        // A model with six children has indices 0 to 5: it can supply Mane, Reins and
        // CarriageSaddle, while empty Saddle (6) and Armor (7) references are listed in the
        // warning.
        if (model && slot.modelChild < model->transform().childCount())
            reference = model->transform().GetChild(slot.modelChild).sceneObject();
        else
            missing += std::string(missing.empty() ? "" : ", ") + slot.name;
    }
    if (!missing.empty())
        Engine::Log::Warning("[STABLE] Horse " + std::to_string(i) +
                             " has no decoration object for: " + missing);
}

void PlayerUpgrades::ShowDecorationsFromKeys() {
    PlayerCharacters& horse = *Browsed();
    for (int d = 0; d < k_DecorationCount; ++d) {
        const DecorationSlot& slot = SlotOf(d);
        // Only a stored 1 counts as worn. A scene object authored active is switched off when its
        // key holds anything else.
        if (Engine::SceneObject* object = (horse.*slot.object).get())
            object->SetActive(slot.key[i].Get() == 1);
    }
}

// --- browsing
// -------------------------------------------------------------------------------------

void PlayerUpgrades::Browse(int step) {
    // The index is handed to the shared helper together with the member naming each horse's stage
    // object; the page is redrawn only when the helper returns true.
    if (Stable::Browse(Character, i, step, &PlayerCharacters::PlayerCharacter))
        Initialize();
}

void PlayerUpgrades::NextPlayer() {
    Browse(+1);
}
void PlayerUpgrades::PreviousPlayer() {
    Browse(-1);
}

// --- upgrades ----------------------------------------------------------------------------------

void PlayerUpgrades::UpgradeThisAbility(Ability ability) {
    if (!Browsed())
        return;
    const AbilityKeys& keys = KeysOf(static_cast<int>(ability));
    const int n = i;
    const std::int32_t currency = Stable::Coins();
    const std::int32_t level = keys.level[n].Get();
    // Checked before the price, so an ability at its limit reports that and not a lack of coins.
    if (level > k_TopBuyableLevel) {
        FullyUpgraded();
        return;
    }
    // Kept in a local because the key is doubled before the coins are spent; the player pays the
    // old price.
    const std::int32_t price = keys.price[n].Get();
    if (currency < price) {
        NotEnoughCoins();
        return;
    }
    keys.level[n].Set(level + 1);
    // Unlike the level, this value has no horse index, so upgrades bought for different horses add
    // up in it.
    keys.shared.Set(keys.shared.Get() + k_UpgradeStep);
    // Speed has a second shared value, raised by the same step so that the two stay in line.
    if (ability == Ability::Speed)
        Keys::SpeedVarAnim.Set(Keys::SpeedVarAnim.Get() + k_UpgradeStep);
    // Multiplied in 64 bits and capped at the int32 maximum. Strength goes from 280 to 560 to
    // 1120.
    keys.price[n].Set(Core::Utilities::SaturateToInt32(std::int64_t{price} * 2));
    // Last: the wallet's save writes the recorded upgrade first (GameManagerBase::SaveData).
    Stable::Spend(price, menu());
    Initialize();
}

void PlayerUpgrades::StrengthUpgrade() {
    UpgradeThisAbility(Ability::Strength);
}

void PlayerUpgrades::SpeedUpgrade() {
    UpgradeThisAbility(Ability::Speed);
    // Reached after a refused upgrade as well; the keys are then unchanged and the same values are
    // copied again. Only the browsed horse's variables are updated.
    if (PlayerCharacters* horse = Browsed()) {
        Assign(horse->SpeedVar, Keys::SpeedVar.Get());
        Assign(horse->SpeedVarAnim, Keys::SpeedVarAnim.Get());
    }
}

void PlayerUpgrades::StaminaUpgrade() {
    UpgradeThisAbility(Ability::Stamina);
    // Like health: the stamina the player paid for reaches the riding package.
    if (PlayerCharacters* horse = Browsed())
        Assign(horse->StaminaVar, Keys::StaminaVar.Get());
}

void PlayerUpgrades::AttackUpgrade() {
    UpgradeThisAbility(Ability::Attack);
}

void PlayerUpgrades::HealthUpgrade() {
    UpgradeThisAbility(Ability::Health);
    // Copies the shared total, not this horse's level, into the browsed horse's variable.
    if (PlayerCharacters* horse = Browsed())
        Assign(horse->HealthVar, Keys::HealthVar.Get());
}

// --- unlocking and choosing ---------------------------------------------------------------------

void PlayerUpgrades::UnlockPlayer() {
    if (!Browsed())
        return;
    // A false result is treated as too few coins: the refusal page opens and neither the redraw
    // nor the naming page follows.
    if (!Stable::Unlock(Keys::LockedPlayer[i], Keys::UnlockPrice[i].Get(), menu())) {
        NotEnoughCoins();
        return;
    }
    Initialize();
    Stable::OpenPage(menu(), &Menu::ShowNamingPage, k_Who);
}

void PlayerUpgrades::SelectPlayerToPlay() {
    // Stores the browsed index itself, so the order of Character must match whatever reads this
    // key.
    Keys::Horses.Set(i);
}

// --- decorations ---------------------------------------------------------------------------------

void PlayerUpgrades::ToggleDecoration(Decoration decoration) {
    const std::int32_t currency = Stable::Coins();
    if (currency < k_DecorationPrice) {
        NotEnoughCoins();
        return;
    }
    PlayerCharacters* horse = Browsed();
    if (!horse)
        return;
    const DecorationSlot& slot = SlotOf(static_cast<int>(decoration));
    // Usually filled by GetReferences during the last redraw; an empty one here means neither the
    // scene nor the model supplied the object.
    Engine::SceneObject* object = (horse->*slot.object).get();
    if (!object) {
        Engine::Log::Warning("[STABLE] Horse " + std::to_string(i) + " has no " + slot.name);
        return;
    }
    // The object's active state decides the direction of the toggle, and each branch writes the
    // key to match, so the next redraw shows the same result.
    if (object->activeSelf()) {
        // Taking it off is free; nothing is refunded.
        object->SetActive(false);
        slot.key[i].Set(0);
    } else {
        object->SetActive(true);
        // Recorded before Spend for the same reason as in UpgradeThisAbility: the save made by the
        // wallet should already include the purchase.
        slot.key[i].Set(1);
        Stable::Spend(k_DecorationPrice, menu());
    }
}

void PlayerUpgrades::AddSaddle() {
    ToggleDecoration(Decoration::Saddle);
}
void PlayerUpgrades::AddArmor() {
    ToggleDecoration(Decoration::Armor);
}
void PlayerUpgrades::AddMane() {
    ToggleDecoration(Decoration::Mane);
}
void PlayerUpgrades::AddCarriage() {
    ToggleDecoration(Decoration::CarriageSaddle);
}
void PlayerUpgrades::AddReins() {
    ToggleDecoration(Decoration::Reins);
}

// --- naming
// ----------------------------------------------------------------------------------------

void PlayerUpgrades::NameYourHorse() {
    Stable::OpenPage(menu(), &Menu::ShowNamingPage, k_Who);
}

void PlayerUpgrades::EnterHorseNameOK() {
    // Refused here, before StoreName runs, so the stored name stays as it was when the coins fall
    // short.
    if (Stable::Coins() < k_NamePrice) {
        NotEnoughCoins();
        return;
    }
    if (!Browsed())
        return;
    // NameField is the input handed over here, while nameField, differing only in case, is the
    // display that Initialize fills from the HorseName key.
    Stable::StoreName(Keys::HorseName[i], NameField, k_UnnamedHorse, k_NamePrice, menu(),
                      &Menu::ShowPlayerSelection, k_Who);
    Initialize();
}

void PlayerUpgrades::SkipHorseName() {
    // Goes back without touching the name key or the coins. The cast gives &Menu::Back the exact
    // member-pointer type MenuOperation names.
    Stable::OpenPage(menu(), static_cast<Stable::MenuOperation>(&Menu::Back), k_Who);
}

// --- messages ----------------------------------------------------------------------------------

void PlayerUpgrades::NotEnoughCoins() {
    Stable::OpenPage(menu(), &Menu::ShowNotEnoughCoinsPage, k_Who);
}

void PlayerUpgrades::NotEnoughCoinsFalse() {
    Stable::SetShown(NotEnoughCoinsMsg, false);
}

void PlayerUpgrades::FullyUpgraded() {
    Stable::OpenPage(menu(), &Menu::ShowFullyUpgradedPage, k_Who);
}

void PlayerUpgrades::FullyUpgradeFalse() {
    Stable::OpenPage(menu(), static_cast<Stable::MenuOperation>(&Menu::Back), k_Who);
}
