/*
 * Drives the main menu through its page operations, the offer window's buttons and the back key,
 * then compares the page stack and the enabled canvases with expected names. Apart from one test
 * on a bare menu, the tests build a fresh rig and run its first frame, which leaves the title with
 * the coin offer on top. A test that needs the title alone therefore dismisses the offer first.
 * The closing tests check that the shared confirmation window carries no listeners of one use into
 * the next.
 */
#include "MenuRig.h"

#include <gtest/gtest.h>

#include <functional>

using namespace MenuTesting;

TEST(MainMenu, StartShowsTheCoinOfferOverTheTitlePage) {
    MenuRig rig;
    rig.Start();
    EXPECT_EQ(rig.Stack(), "Title Window");
    EXPECT_EQ(rig.Shown(), "Window");
    EXPECT_TRUE(rig.menu->titleMenu.component()->sceneObject().activeSelf())
        << "a hidden page keeps its object active";
    EXPECT_EQ(rig.window->TitleText->text, "Exclusive Offer: Get More Coins Now!");
    EXPECT_EQ(rig.window->BodyText->text,
              "Unlock new adventures and upgrades in our Galopia with our limited-time offer. Get "
              "a deluxe coin package and enjoy exclusive bonuses!  Don't miss out - saddle up "
              "today!");
    EXPECT_EQ(rig.window->AcceptButtonText->text, "Shop");
    EXPECT_EQ(rig.window->DeclineButtonText->text, "Back");
    // The opening frame already accounts for one sound, so later totals in a started rig begin at
    // one and not at zero.
    EXPECT_EQ(rig.ButtonSounds(), 1);
}

TEST(MainMenu, OfferButtonsOpenTheShopOrGoBackAndSpendTheirListeners) {
    {
        MenuRig rig;
        rig.Start();
        rig.window->DeclineButton->onClick.Invoke();
        EXPECT_EQ(rig.Stack(), "Title");
        EXPECT_EQ(rig.Shown(), "Title");
        // Declining clears the accept button too: a use of the window ends as a whole, whichever
        // button was pressed.
        EXPECT_EQ(rig.window->AcceptButton->onClick.listenerCount(), 0);
        EXPECT_EQ(rig.window->DeclineButton->onClick.listenerCount(), 0);
    }
    {
        MenuRig rig;
        rig.Start();
        rig.window->AcceptButton->onClick.Invoke();
        EXPECT_EQ(rig.Stack(), "Title Window Shop");
        EXPECT_EQ(rig.Shown(), "Shop");
        // One sound comes from the opening frame and the other from accepting the offer.
        EXPECT_EQ(rig.ButtonSounds(), 2);
        EXPECT_EQ(rig.window->DeclineButton->onClick.listenerCount(), 0);
    }
}

TEST(MainMenu, PageStackTable) {
    using Step = std::function<void(MenuRig&)>;
    // Wraps a menu method as a step. The rig is passed in when the step runs, because each row
    // builds its own.
    auto op = [](void (Menu::*f)()) { return Step([f](MenuRig& r) { (r.menu->*f)(); }); };
    const Step back = [](MenuRig& r) { r.BackKey(); };
    const Step decline = [](MenuRig& r) { r.window->DeclineButton->onClick.Invoke(); };
    // The shown field lists the enabled canvases, so a single name there also means that no other
    // page was left visible.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* stack;
        const char* shown;
        bool quit;
    };
    // Each row starts from "Title Window". In the first, declining leaves "Title", two operations
    // push up to "Title Shop NotEnoughCoins", and back pops to "Title Shop". Accepting spends the
    // window but leaves it in the stack, so back from "Title Window Shop" passes over it to
    // "Title". A window opened again above the shop is popped alone, and the spent entry below
    // stays.
    const Case cases[] = {
        {"shop, message, back",
         {decline, op(&Menu::ShowShopMenu), op(&Menu::ShowNotEnoughCoinsPage), back},
         "Title Shop",
         "Shop",
         false},
        {"and back again",
         {decline, op(&Menu::ShowShopMenu), op(&Menu::ShowNotEnoughCoinsPage), back, back},
         "Title",
         "Title",
         false},
        {"and the back key on the title quits",
         {decline, op(&Menu::ShowShopMenu), op(&Menu::ShowNotEnoughCoinsPage), back, back, back},
         "Title",
         "Title",
         true},
        {"back from the offer", {back}, "Title", "Title", false},
        {"title screen from depth five",
         {op(&Menu::ShowShopMenu), op(&Menu::OpenChestPage), op(&Menu::ShowOptionsMenu),
          op(&Menu::ShowTitleScreen)},
         "Title",
         "Title",
         false},
        {"the same page twice is pushed twice",
         {decline, op(&Menu::ShowShopMenu), op(&Menu::ShowShopMenu)},
         "Title Shop Shop",
         "Shop",
         false},
        {"back from the shop skips the spent window beneath it",
         {[](MenuRig& r) { r.window->AcceptButton->onClick.Invoke(); }, back},
         "Title",
         "Title",
         false},
        {"back from a window opened over the shop returns to the shop",
         {[](MenuRig& r) { r.window->AcceptButton->onClick.Invoke(); },
          [](MenuRig& r) { r.menu->OpenModelWindow(); }, back},
         "Title Window Shop",
         "Shop",
         false},
        {"back to a page not on the stack leaves it alone there",
         {[](MenuRig& r) { r.menu->Back(r.menu->optionsMenu); }},
         "Options",
         "Options",
         false},
        {"then the back key has nowhere to go",
         {[](MenuRig& r) { r.menu->Back(r.menu->optionsMenu); }, back},
         "Options",
         "Options",
         false},
        {"back to a page deep in the stack",
         {decline, op(&Menu::ShowShopMenu), op(&Menu::OpenChestPage), op(&Menu::ShowOptionsMenu),
          [](MenuRig& r) { r.menu->Back(r.menu->ShopSelectMenu); }},
         "Title Shop",
         "Shop",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new rig for each row keeps the stack, the listeners and the quit request of one row
        // out of the next.
        MenuRig rig;
        rig.Start();
        for (const Step& s : c.steps)
            s(rig);
        EXPECT_EQ(rig.Stack(), c.stack);
        EXPECT_EQ(rig.Shown(), c.shown);
        // Stack depth alone does not decide this: the back key quits on a lone title but not on a
        // lone options page.
        EXPECT_EQ(rig.tw.world().quitRequested(), c.quit);
    }
}

TEST(MainMenu, BackOnAnEmptyOrSingleStackDoesNothing) {
    // No frame is stepped here, so the menu's first-frame work does not run and the first Back
    // meets a truly empty stack.
    Engine::Testing::TestWorld tw;
    auto& menu = Engine::CreateObject("Stack").AddComponent<Core::UI::MainMenu>();
    menu.Back();
    EXPECT_TRUE(menu.pageStack().empty());
    auto& page = Engine::CreateObject("Page").AddComponent<SimpleMainMenuPage>();
    menu.ChangePage(page);
    menu.Back();
    ASSERT_EQ(menu.pageStack().size(), 1u);
    EXPECT_TRUE(page.sceneObject().activeSelf()) << "the lone page stays shown";
    EXPECT_TRUE(menu.currentPage() == Core::UI::PageRef(page));
}

TEST(MainMenu, EveryPageOperationShowsItsPageAndPlaysTheButtonSoundWhereItShould) {
    // Members are stored as pointers so that one table serves the rigs built later. A null page
    // stands for the rig's confirmation window.
    struct Case {
        void (Menu::*operation)();
        PageRef Menu::*page;
        bool sound;
    };
    const Case cases[] = {
        {&Menu::OpenMainMenu, &Menu::titleMenu, true},
        {&Menu::ShowTitleScreen, &Menu::titleMenu, false},
        {&Menu::ShowModeSelectionMenu, &Menu::modeSelectionUi, true},
        {&Menu::ShowLevelSelectMenu, &Menu::levelSelectMenu, true},
        {&Menu::ShowLoadingMenu, &Menu::loadingMenu, true},
        {&Menu::ShowOptionsMenu, &Menu::optionsMenu, true},
        {&Menu::ShowShopMenu, &Menu::ShopSelectMenu, true},
        {&Menu::ShowPlayerSelection, &Menu::playerSelection, false},
        {&Menu::OpenNamePanelMenu, &Menu::NamePanelMenu, true},
        {&Menu::DecorateHorse, &Menu::Decorate, true},
        {&Menu::ShowNamingPage, &Menu::NamingPage, true},
        {&Menu::ShowNamingPlayerPage, &Menu::NamingPlayerPage, true},
        {&Menu::ShowNotEnoughCoinsPage, &Menu::NotEnoughCoins, true},
        {&Menu::ShowFullyUpgradedPage, &Menu::FullyUpgradedPage, true},
        {&Menu::OpenModelWindow, nullptr, true},
        {&Menu::OpenRewardPage, &Menu::rewardPage, true},
        {&Menu::OpenSpinWheelPage, &Menu::spinWheelPage, true},
        {&Menu::OpenChestPage, &Menu::ChestPage, true},
    };
    // The second round has no sound manager and expects the same page changes, so an operation may
    // not depend on having one.
    for (bool withSounds : {true, false}) {
        for (const Case& c : cases) {
            MenuRig rig(withSounds);
            rig.Start();
            // Dismisses the offer so that each operation starts from the title alone and
            // OpenModelWindow has to show the window anew.
            rig.window->DeclineButton->onClick.Invoke();
            // Taken after the opening and the dismissal, so that the difference below holds just
            // the operation's own sound.
            int before = rig.ButtonSounds();
            (rig.menu->*c.operation)();
            PageRef expected = c.page ? rig.menu->*c.page : PageRef(rig.window);
            SCOPED_TRACE(MenuRig::NameOf(expected));
            EXPECT_TRUE(rig.menu->currentPage() == expected);
            EXPECT_EQ(rig.Shown(), MenuRig::NameOf(expected));
            // The && binds tighter than the ?:, so one sound is expected when there is a manager
            // and the row asks for it, and none otherwise.
            EXPECT_EQ(rig.ButtonSounds() - before, withSounds && c.sound ? 1 : 0);
        }
    }
}

TEST(MainMenu, QuitGameAsksToQuitLogsAndClicks) {
    MenuRig rig;
    rig.Start();
    rig.menu->QuitGame();
    EXPECT_TRUE(rig.tw.world().quitRequested());
    EXPECT_TRUE(rig.tw.log().Contains("Quit"));
    EXPECT_EQ(rig.ButtonSounds(), 2);
}

// The accept action sets the window up again while its own click is still being handled. If the
// old listeners were cleared after the action instead of before it, the warning's new listener
// would be lost and the count of two below would drop to one.
TEST(ConfirmationWindow, AnActionThatReopensTheWindowKeepsTheListenersItAdds) {
    MenuRig rig;
    rig.Start();
    int wired = 0, warnings = 0, confirmations = 0;
    rig.window->AcceptButton->onClick.AddWiredListener([&] { ++wired; });
    rig.window->DeclineButton->onClick.Invoke(); // dismiss the offer

    // A purchase that, once confirmed, warns in the same window.
    rig.menu->OpenModelWindow();
    rig.window->OpenModelWIndowWithInstrustion("Buy?", "", "BUY", "BACK");
    rig.window->AddButtonActions(
        [&] {
            ++confirmations;
            rig.menu->OpenModelWindow();
            rig.window->OpenModelWIndowWithInstrustion("WARNING!", "", "OK", "BACK");
            rig.window->AddButtonActions([&] { ++warnings; }, [] {});
        },
        [] {});
    // This click runs the purchase: confirmations becomes 1 and the warning's text and listeners
    // replace the old ones. The next click raises warnings to 1 and leaves confirmations at 1,
    // because the purchase listener was spent.
    rig.window->AcceptButton->onClick.Invoke();
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(warnings, 0) << "a listener added during the click waits for the next one";
    EXPECT_EQ(rig.window->TitleText->text, "WARNING!");
    EXPECT_EQ(rig.window->AcceptButton->onClick.listenerCount(), 2)
        << "the warning's and the wired one";

    rig.window->AcceptButton->onClick.Invoke();
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(warnings, 1);
    // The two accept clicks make two. The earlier dismissal went to the decline button and does
    // not count.
    EXPECT_EQ(wired, 2) << "the scene's own listener stays through every use";
}

TEST(ConfirmationWindow, AUseLeftByTheBackKeyNeverFiresOnTheNextUse) {
    MenuRig rig;
    rig.Start();
    rig.BackKey(); // leaves the coin offer without its buttons
    ASSERT_EQ(rig.Stack(), "Title");

    int bought = 0;
    // The offer was left without a button press, so nothing had spent its accept listener by way
    // of a click. Had it survived into this use, the click below would also open the shop and the
    // stack would read "Title Window Shop".
    rig.menu->OpenModelWindow();
    rig.window->AddButtonActions([&] { ++bought; }, [] {});
    rig.window->AcceptButton->onClick.Invoke();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(rig.Stack(), "Title Window") << "the stale offer did not open the shop";
}
