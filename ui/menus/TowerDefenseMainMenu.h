#pragma once
// The game's main menu: the page stack with a reference to every page and one operation per
// page, which buttons and the pages of the stable and rewards call.
//
// First frame: the title page becomes the only entry of the stack, then the coin offer opens
// in the confirmation window. Every frame: the back key quits on the title page and goes back
// anywhere else. Page operations that click play the button sound after changing page (when
// a SoundManager lives).

#include "engine/scene/Ref.h"
#include "ui/menus/MainMenu.h"
#include "ui/menus/ModelWindowScripts.h"

namespace TowerDefense::UI::HUD {

class TowerDefenseMainMenu : public Core::UI::MainMenu {
public:
    static constexpr const char* k_OfferTitle = "Exclusive Offer: Get More Coins Now!";
    static constexpr const char* k_OfferBody =
        "Unlock new adventures and upgrades in our Galopia with our limited-time offer. Get a "
        "deluxe coin package and enjoy exclusive bonuses!  Don't miss out - saddle up today!";
    static constexpr const char* k_OfferAccept = "Shop";
    static constexpr const char* k_OfferDecline = "Back";
    static constexpr const char* k_RateElsewhere = "Thank you! Rate Manehaven in its store";

    // Scene data: the pages.
    Core::UI::PageRef loadingMenu;
    Core::UI::PageRef modeSelectionUi;
    Core::UI::PageRef optionsMenu;
    Core::UI::PageRef titleMenu;
    Core::UI::PageRef levelSelectMenu;
    Core::UI::PageRef playerSelection;
    Core::UI::PageRef ShopSelectMenu;
    Core::UI::PageRef NamePanelMenu;
    Core::UI::PageRef Decorate;
    Core::UI::PageRef NotEnoughCoins;
    Core::UI::PageRef FullyUpgradedPage;
    Core::UI::PageRef NamingPage;
    Core::UI::PageRef NamingPlayerPage;
    Engine::Ref<Core::UI::ModelWindowScripts> modelWindow;
    Core::UI::PageRef rewardPage;
    Core::UI::PageRef spinWheelPage;
    Core::UI::PageRef ChestPage;

    void OpenMainMenu();
    /// Unwinds the stack to the title page (no sound).
    void ShowTitleScreen();
    void ShowModeSelectionMenu();
    void ShowLevelSelectMenu();
    void ShowLoadingMenu();
    void ShowOptionsMenu();
    void ShowShopMenu();
    /// No sound.
    void ShowPlayerSelection();
    void OpenNamePanelMenu();
    void DecorateHorse();
    void ShowNamingPage();
    void ShowNamingPlayerPage();
    void ShowNotEnoughCoinsPage();
    void ShowFullyUpgradedPage();
    /// Clears the listeners code left on the window's buttons by an earlier use (one left by
    /// the back key or a page change), then shows the window. Wired listeners stay.
    void OpenModelWindow();
    void OpenRewardPage();
    void OpenSpinWheelPage();
    void OpenChestPage();

    void PlayButtonSoundFx();
    /// Asks the platform to end the game, logs "Quit", plays the button sound.
    void QuitGame();
    /// Store links exist only on the phone platforms; elsewhere this only plays the sound.
    void RateApp();
    /// The confirmation window with the coin offer: "Shop" opens the shop, "Back" goes back.
    void CoinsOffer();

protected:
    void Start() override;
    void Update() override;

private:
    void ChangePageWithSound(const Core::UI::PageRef& page);
};

} // namespace TowerDefense::UI::HUD
