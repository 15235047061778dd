/*
 * Drives the main menu by turning named operations into page changes on the stack of the base
 * class. Most operations go through ChangePageWithSound, which changes the page and then clicks;
 * returning to the title and declining the coin offer go through Back instead. The confirmation
 * window is shared between uses, so it is opened first, which clears old listeners, and only then
 * given its text and actions.
 */
#include "ui/menus/TowerDefenseMainMenu.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "runner/sound/SoundManager.h"
#include "ui/menus/Toast.h"

namespace TowerDefense::UI::HUD {

void TowerDefenseMainMenu::Start() {
    // The title has to be in place before the offer opens over it, so that declining the offer has
    // a page to go back to.
    ShowTitleScreen();
    CoinsOffer();
}

void TowerDefenseMainMenu::Update() {
    if (!Engine::Input::backKeyDown())
        return;
    // Compares with the page on show, not with the stack's depth: while the offer window is the
    // current page, the back key closes it, and only a further press on the title quits.
    if (m_CurrentPage == titleMenu)
        Engine::Application::Quit();
    else
        Back();
}

void TowerDefenseMainMenu::ChangePageWithSound(const Core::UI::PageRef& page) {
    ChangePage(page);
    PlayButtonSoundFx();
}

// Reaches the title as a forward page change with a click, whereas ShowTitleScreen unwinds to it
// through Back. Use the latter when the pages above the title should be dropped.
void TowerDefenseMainMenu::OpenMainMenu() {
    ChangePageWithSound(titleMenu);
}
void TowerDefenseMainMenu::ShowTitleScreen() {
    Back(titleMenu);
}
void TowerDefenseMainMenu::ShowModeSelectionMenu() {
    ChangePageWithSound(modeSelectionUi);
}
void TowerDefenseMainMenu::ShowLevelSelectMenu() {
    ChangePageWithSound(levelSelectMenu);
}
void TowerDefenseMainMenu::ShowLoadingMenu() {
    ChangePageWithSound(loadingMenu);
}
void TowerDefenseMainMenu::ShowOptionsMenu() {
    ChangePageWithSound(optionsMenu);
}
void TowerDefenseMainMenu::ShowShopMenu() {
    ChangePageWithSound(ShopSelectMenu);
}
void TowerDefenseMainMenu::ShowPlayerSelection() {
    ChangePage(playerSelection);
}
void TowerDefenseMainMenu::OpenNamePanelMenu() {
    ChangePageWithSound(NamePanelMenu);
}
void TowerDefenseMainMenu::DecorateHorse() {
    ChangePageWithSound(Decorate);
}
void TowerDefenseMainMenu::ShowNamingPage() {
    ChangePageWithSound(NamingPage);
}
void TowerDefenseMainMenu::ShowNamingPlayerPage() {
    ChangePageWithSound(NamingPlayerPage);
}
void TowerDefenseMainMenu::ShowNotEnoughCoinsPage() {
    ChangePageWithSound(NotEnoughCoins);
}
void TowerDefenseMainMenu::ShowFullyUpgradedPage() {
    ChangePageWithSound(FullyUpgradedPage);
}

// Callers add their actions after this call, since actions added before it would be removed here.
void TowerDefenseMainMenu::OpenModelWindow() {
    // A window left by the back key or a page change still holds that use's listeners; they
    // must not fire on this use.
    if (Core::UI::ModelWindowScripts* window = modelWindow.get())
        window->RemoveButtonListeners();
    ChangePageWithSound(modelWindow.get());
}

void TowerDefenseMainMenu::OpenRewardPage() {
    ChangePageWithSound(rewardPage);
}
void TowerDefenseMainMenu::OpenSpinWheelPage() {
    ChangePageWithSound(spinWheelPage);
}
void TowerDefenseMainMenu::OpenChestPage() {
    ChangePageWithSound(ChestPage);
}

// Without a SoundManager the click is skipped, so page operations work in a scene that has no
// sound.
void TowerDefenseMainMenu::PlayButtonSoundFx() {
    if (Runner::SoundManager* sounds = Runner::SoundManager::Instance())
        sounds->PlaySound(sounds->button, false, true, 1);
}

void TowerDefenseMainMenu::QuitGame() {
    Engine::Application::Quit();
    Engine::Log::Info("Quit");
    PlayButtonSoundFx();
}

void TowerDefenseMainMenu::RateApp() {
    // The store and review links belong to the phone builds; desktop and headless have none,
    // and say so rather than leave the button dead.
    Core::UI::Toast::Post(k_RateElsewhere);
    PlayButtonSoundFx();
}

// Opens the window, fills in the offer's texts, then adds one action for each button. With no
// window set it stops after the page change request, as there is nothing to fill.
void TowerDefenseMainMenu::CoinsOffer() {
    OpenModelWindow();
    Core::UI::ModelWindowScripts* window = modelWindow.get();
    if (!window)
        return;
    window->OpenModelWIndowWithInstrustion(k_OfferTitle, k_OfferBody, k_OfferAccept,
                                           k_OfferDecline);
    // The window's buttons hold the actions, possibly for longer than this menu lives. Capturing a
    // Ref instead of a bare this lets each action find out that the menu is gone and do nothing.
    Engine::Ref<TowerDefenseMainMenu> self(this);
    // The first action belongs to k_OfferAccept and the second to k_OfferDecline, the same order
    // as the labels above.
    window->AddButtonActions(
        [self] {
            if (TowerDefenseMainMenu* menu = self.get())
                menu->ShowShopMenu();
        },
        [self] {
            if (TowerDefenseMainMenu* menu = self.get())
                menu->Back();
        });
}

} // namespace TowerDefense::UI::HUD
