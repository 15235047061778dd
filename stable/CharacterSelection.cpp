/*
 * Drives the rider page around one browsed index, i, which selects the rider and its ownership,
 * price and name keys. Browsing, unlocking and naming change the index or the stored values and
 * then call Initialize, which redraws the page from them. Page changes go through the menu.
 */
#include "stable/CharacterSelection.h"

#include "data/PreferenceKeys.h"
#include "engine/platform/Log.h"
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
    // Despite the key's name, a nonzero value means the rider is owned.
    Keys::LockedCharacter[0].Set(1);
    // Stores prices 0, 10000, 20000 up to 50000. This must come before Initialize, which reads the
    // price for its label.
    if (Keys::FirstOpenChar.Get() == 0)
        for (int r = 0; r < k_PricedRiders; ++r)
            Keys::LockedCharacterPrice[r].Set(r * k_UnlockPriceStep);
    Initialize();
    Keys::FirstOpenChar.Set(1);
}

::PlayerObjects* CharacterSelection::Browsed() {
    return Stable::EntryAt(PlayerObjects, i);
}

void CharacterSelection::Initialize() {
    ::PlayerObjects* rider = Browsed();
    // An empty list has no browsed rider, so the page is left as it is.
    if (!rider)
        return;
    const bool owned = Keys::LockedCharacter[i].Get() != 0;
    Stable::ShowOwnership(owned, PlayBtn, UnlockCharacyerBtn, UnlockCharacterText);
    Stable::SetText(UnlockCharacterText, std::to_string(Keys::LockedCharacterPrice[i].Get()));
    Stable::SetText(CharName, rider->PlayerName);
    Stable::SetPlainText(nameField, Keys::PlayerName[i].Get());
}

void CharacterSelection::Browse(int step) {
    if (Stable::Browse(PlayerObjects, i, step, &::PlayerObjects::PlayerObj))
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
    // A refused unlock leaves before the refresh and the naming page.
    if (!Stable::Unlock(Keys::LockedCharacter[i], Keys::LockedCharacterPrice[i].Get(), menu())) {
        NotEnoughCoins();
        return;
    }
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
    // NameField is the typed input, while nameField is the label that Initialize fills from the
    // stored name, hence the refresh afterwards.
    Stable::StoreName(Keys::PlayerName[i], NameField, k_UnnamedRider, k_NamePrice, menu(),
                      &Menu::ShowTitleScreen, k_Who);
    Initialize();
}

void CharacterSelection::SkipPlayerName() {
    Stable::OpenPage(menu(), static_cast<Stable::MenuOperation>(&Menu::Back), k_Who);
}

void CharacterSelection::NotEnoughCoins() {
    Stable::OpenPage(menu(), &Menu::ShowNotEnoughCoinsPage, k_Who);
}

void CharacterSelection::SelectCharacter() {
    // HorseAndPlayerData reads this index to find the rider's name.
    Keys::Characters.Set(i);
}
