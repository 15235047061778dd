#include "stable/CharacterSelection.h"

#include "data/PreferenceKeys.h"
#include "engine/Log.h"
#include "stable/StablePageHelpers.h"

namespace Keys = PreferenceKeys;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {
constexpr const char* k_Who = "The rider page";
} // namespace

void CharacterSelection::Start() {
    if (!PlayerObjects.empty()) {
        Stable::SetShown(PlayerObjects[0].PlayerObj, true);
        Stable::SetText(CharName, PlayerObjects[0].PlayerName);
    } else {
        Engine::Log::Warning("[STABLE] The rider page has no riders");
    }
    Keys::LockedCharacter[0].Set(1);
    if (Keys::FirstOpenChar.Get() == 0)
        for (int r = 0; r < k_PricedRiders; ++r)
            Keys::LockedCharacterPrice[r].Set(r * k_UnlockPriceStep);
    Initialize();
    Keys::FirstOpenChar.Set(1);
}

::PlayerObjects* CharacterSelection::Browsed() {
    if (i < 0 || i >= static_cast<int>(PlayerObjects.size()))
        return nullptr;
    return &PlayerObjects[static_cast<size_t>(i)];
}

void CharacterSelection::Initialize() {
    ::PlayerObjects* rider = Browsed();
    if (!rider)
        return;
    const bool owned = Keys::LockedCharacter[i].Get() != 0;
    Stable::SetShown(PlayBtn, owned);
    Stable::SetShown(UnlockCharacyerBtn, !owned);
    Stable::SetShown(UnlockCharacterText, !owned);
    Stable::SetText(UnlockCharacterText, std::to_string(Keys::LockedCharacterPrice[i].Get()));
    Stable::SetText(CharName, rider->PlayerName);
    Stable::SetPlainText(nameField, Keys::PlayerName[i].Get());
}

void CharacterSelection::Browse(int step) {
    ::PlayerObjects* current = Browsed();
    if (!current)
        return;
    Stable::SetShown(current->PlayerObj, false);
    i = Stable::Wrap(i, step, static_cast<int>(PlayerObjects.size()));
    Stable::SetShown(Browsed()->PlayerObj, true);
    Initialize();
}

void CharacterSelection::NextCharacter() {
    Browse(+1);
}
void CharacterSelection::PreviousCharacter() {
    Browse(-1);
}

void CharacterSelection::UnlockCharacter() {
    if (!Browsed())
        return;
    currency = Stable::Coins();
    const std::int32_t price = Keys::LockedCharacterPrice[i].Get();
    if (currency < price) {
        NotEnoughCoins();
        return;
    }
    Keys::LockedCharacter[i].Set(1);
    Stable::Spend(price, menu());
    Initialize();
    Stable::OpenPage(menu(), &Menu::ShowNamingPlayerPage, k_Who);
}

void CharacterSelection::NameYourPlayer() {
    Stable::OpenPage(menu(), &Menu::ShowNamingPlayerPage, k_Who);
}

void CharacterSelection::EnterHorseNameOK() {
    if (Stable::Coins() < k_NamePrice) {
        NotEnoughCoins();
        return;
    }
    if (!Browsed())
        return;
    // An empty name is stored as the placeholder, free of charge.
    const std::string typed = NameField ? NameField->text() : std::string();
    Keys::PlayerName[i].Set(typed.empty() ? std::string(k_UnnamedRider) : typed);
    Stable::OpenPage(menu(), &Menu::ShowTitleScreen, k_Who);
    if (!typed.empty())
        Stable::Spend(k_NamePrice, menu());
    Initialize();
}

void CharacterSelection::SkipPlayerName() {
    Stable::OpenPage(menu(), static_cast<Stable::MenuOperation>(&Menu::Back), k_Who);
}

void CharacterSelection::NotEnoughCoins() {
    Stable::OpenPage(menu(), &Menu::ShowNotEnoughCoinsPage, k_Who);
}

void CharacterSelection::SelectCharacter() {
    Keys::Characters.Set(i);
}
