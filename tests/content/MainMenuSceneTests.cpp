/*
 * Loads the game's real menu scenes into a test world and walks through them as a player would, by
 * clicking widgets by path or by tapping keys, checking which page is current after each step.
 * MenuScene registers the content, loads the first scene and looks up the menu, in that order.
 * Most tests then step a frame so that the menu opens its first page. Other tests look at the
 * scene before that frame, after a reload, from another starting scene, and at several window
 * sizes.
 */
#include "content/Content.h"
#include "data/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "runner/sound/SoundManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiLayoutChecks.h"
#include "ui/menus/Toast.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using Engine::Testing::TestWorld;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {

// A freshly loaded menu for one test or one case. The menu pointer belongs to the scene loaded by
// the constructor, so after a reload it has to be looked up again.
struct MenuScene {
    TestWorld tw;
    Menu* menu = nullptr;

    MenuScene() {
        Content::RegisterAll();
        // EXPECT and not ASSERT, because ASSERT returns from the enclosing function and cannot be
        // used in a constructor. A failed load may therefore leave the menu null.
        EXPECT_TRUE(tw.world().LoadSceneNow(Content::FirstScene()));
        menu = FindObjectOfType<Menu>();
    }
    UI::UISystem& ui() { return World::current().GetSystem<UI::UISystem>(); }
    // Gives the name of the current page's object, or "-" when no page is open, so a failed
    // comparison prints something readable. The menu itself must have been found.
    std::string CurrentPage() const {
        auto* c = menu->currentPage().component();
        return c ? c->sceneObject().name : "-";
    }
    template <class T> int Count() {
        std::vector<T*> all;
        FindObjectsOfType(all, true);
        return int(all.size());
    }
};

} // namespace

// Steps no frame, so it sees the scene as built, before the menu has opened anything. That is why
// each canvas must still be disabled here, while the other tests find a page open after one frame.
TEST(MainMenuScene, HoldsEveryPageHiddenAndTheServicesTheMenuUses) {
    MenuScene scene;
    ASSERT_NE(scene.menu, nullptr);
    Menu& m = *scene.menu;
    const Core::UI::PageRef pages[] = {m.loadingMenu,
                                       m.modeSelectionUi,
                                       m.optionsMenu,
                                       m.titleMenu,
                                       m.levelSelectMenu,
                                       m.playerSelection,
                                       m.ShopSelectMenu,
                                       m.NamePanelMenu,
                                       m.Decorate,
                                       m.NotEnoughCoins,
                                       m.FullyUpgradedPage,
                                       m.NamingPage,
                                       m.NamingPlayerPage,
                                       m.rewardPage,
                                       m.spinWheelPage,
                                       m.ChestPage,
                                       Core::UI::PageRef(m.modelWindow.get())};
    for (const auto& page : pages) {
        // An ASSERT, because the lines below go through the page's component and would use a null
        // pointer if the reference were empty.
        ASSERT_TRUE(page);
        auto* canvas = page.component()->GetComponent<UI::Canvas>();
        ASSERT_NE(canvas, nullptr) << page.component()->sceneObject().name;
        EXPECT_FALSE(canvas->enabled()) << page.component()->sceneObject().name;
    }
    ASSERT_TRUE(m.modelWindow->AcceptButton && m.modelWindow->DeclineButton);
    // The window's accept button must come without handlers of its own, so a click runs nothing
    // left over from building the scene.
    EXPECT_EQ(m.modelWindow->AcceptButton->onClick.listenerCount(), 0);

    auto* sounds = Runner::SoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    // A length above zero shows that the clip holds sound and is not just an empty object.
    for (const auto& s : {sounds->background, sounds->button, sounds->coin, sounds->gameOver,
                          sounds->tick, sounds->rewarded, sounds->unlock})
        EXPECT_TRUE(s->clip && s->clip->length() > 0);
    EXPECT_TRUE(sounds->bgmSource && sounds->sfxSource && sounds->specialSfxSource);
    EXPECT_NE(TowerDefense::Game::GameManager::instance(), nullptr);
}

TEST(MainMenuScene, TitleButtonsLeadToTheirPages) {
    // The back path is relative to the page and has a default, so only the chest page names its
    // own: it becomes MainMenu/Canvas/ChestPage/ChestChoice/BackButton.
    struct Case {
        const char* button;
        const char* page;
        const char* back = "BackButton";
    };
    const Case cases[] = {
        {"ModeButton", "ModeSelectionPage"},
        {"StableButton", "HorseShopPage"},
        {"ShopButton", "ShopPage"},
        {"SpinWheelButton", "SpinWheelPage"},
        {"ChestsButton", "ChestPage", "ChestChoice/BackButton"},
        {"RewardsButton", "GiftsPage"},
        {"OptionsButton", "OptionsPage"},
        {"RateButton", "TitlePage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new scene for each button, so that every case starts from the same pages and a failure
        // in one cannot change the next.
        MenuScene scene;
        scene.tw.StepFrames(1);
        // A fresh install: the daily spin over the coin offer over the title page.
        ASSERT_EQ(scene.CurrentPage(), "RewardPage");
        // The pages lie on top of each other and have to be closed from the top down before the
        // title's buttons can be tried.
        ASSERT_TRUE(scene.ui().Click("MainMenu/Canvas/RewardPage/Card/ClaimButton"));
        ASSERT_EQ(scene.CurrentPage(), "ConfirmationWindow");
        ASSERT_TRUE(scene.ui().Click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton"));
        ASSERT_TRUE(scene.ui().Click(std::string("MainMenu/Canvas/TitlePage/") + c.button));
        EXPECT_EQ(scene.CurrentPage(), c.page);
        // Being the current page is not enough: its object must also really be shown on screen.
        EXPECT_TRUE(scene.ui().IsShown(scene.menu->currentPage().component()->sceneObject()));
        // The rate button is the one case that stays on the title page, so its effect is checked
        // by the message, and there is no way back to click.
        if (std::string(c.page) == "TitlePage") { // no store here: the button says so
            EXPECT_EQ(Core::UI::Toast::instance()->message(), Menu::k_RateElsewhere);
        }
        if (std::string(c.page) != "TitlePage") {
            // Every page has a way back of its own.
            ASSERT_TRUE(scene.ui().Click(std::string("MainMenu/Canvas/") + c.page + "/" + c.back));
            EXPECT_EQ(scene.CurrentPage(), "TitlePage");
        }
    }
    // Quitting gets a scene of its own after the loop. The two clicks that clear the way are not
    // checked again, since the loop has already done so.
    MenuScene scene;
    scene.tw.StepFrames(1);
    scene.ui().Click("MainMenu/Canvas/RewardPage/Card/ClaimButton");
    scene.ui().Click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton");
    ASSERT_TRUE(scene.ui().Click("MainMenu/Canvas/TitlePage/QuitButton"));
    EXPECT_TRUE(scene.tw.world().quitRequested());
}

TEST(MainMenuScene, AReloadKeepsOneSoundManagerAndOneGameManager) {
    MenuScene scene;
    scene.tw.StepFrames(1);
    // Remembers the manager from the first load, to show below that the reload kept this very
    // object and did not replace it with a new one.
    Ref<Runner::SoundManager> sounds(Runner::SoundManager::Instance());
    scene.tw.world().LoadScene(Content::FirstScene());
    // The reload is only requested above; these frames let it take place and let the new menu open
    // its page.
    scene.tw.StepFrames(2);
    EXPECT_EQ(Runner::SoundManager::Instance(), sounds.get());
    EXPECT_EQ(scene.Count<Runner::SoundManager>(), 1);
    EXPECT_EQ(scene.Count<TowerDefense::Game::GameManager>(), 1);
    // The old pointer belonged to the scene that was replaced, and CurrentPage goes through it, so
    // it is looked up anew first.
    scene.menu = FindObjectOfType<Menu>();
    // The daily spin does not come up a second time, even though its claim button was never
    // clicked in this test.
    EXPECT_EQ(scene.CurrentPage(), "ConfirmationWindow") << "each start shows the offer again";
}

TEST(MainMenuScene, EveryStepOfAFirstVisitWorksWithTheKeysAlone) {
    MenuScene scene;
    scene.tw.StepFrames(1);
    InputSystem& input = scene.tw.world().GetSystem<InputSystem>();
    // Each key is pressed and released before one frame is stepped, so a tap falls within a single
    // frame, and the next key acts on the focus the last one left behind.
    auto keys = [&](std::initializer_list<Key> taps) {
        for (Key k : taps) {
            input.PressKey(k);
            input.ReleaseKey(k);
            scene.tw.StepFrames(1);
        }
    };
    auto focused = [&] {
        UI::Selectable* s = scene.ui().focusedWidget();
        return s ? s->sceneObject().name : std::string("none");
    };
    // The daily spin: its one button; then the offer's two, declined.
    keys({Key::Enter});
    EXPECT_EQ(focused(), "ClaimButton");
    // The first Enter only brought the focus to the button; this second one presses it.
    keys({Key::Enter});
    ASSERT_EQ(scene.CurrentPage(), "ConfirmationWindow");
    keys({Key::Down, Key::Right});
    EXPECT_EQ(focused(), "DeclineButton");
    keys({Key::Space}); // the pad's A
    ASSERT_EQ(scene.CurrentPage(), "TitlePage");

    // The title: the big button first, the row beneath it, along the row, in and back out.
    keys({Key::Down});
    EXPECT_EQ(focused(), "ModeButton");
    keys({Key::Down});
    EXPECT_EQ(focused(), "SpinWheelButton");
    // Two steps to the left pass over one button between the spin wheel and the stable.
    keys({Key::Left, Key::Left});
    EXPECT_EQ(focused(), "StableButton");
    keys({Key::Down});
    EXPECT_EQ(focused(), "OptionsButton");
    keys({Key::Up});
    // Up does not retrace the way down: it was the stable button that led to the options, but the
    // shop button is reached from there.
    EXPECT_EQ(focused(), "ShopButton");
    keys({Key::Enter});
    EXPECT_EQ(scene.CurrentPage(), "ShopPage");
    keys({Key::Escape}); // the pad's B
    EXPECT_EQ(scene.CurrentPage(), "TitlePage");
    // Tapped right after coming back, so the title page must take keys again without a click to
    // give it focus.
    keys({Key::Up, Key::Enter});
    EXPECT_EQ(scene.CurrentPage(), "ModeSelectionPage");
}

TEST(MainMenuScene, TheDailySpinIsSeenFirstWhenTheDayStartsOnTheLevelSelect) {
    // Sets up its world by hand, because MenuScene would load the first scene and this test starts
    // from another one.
    TestWorld tw;
    Content::RegisterAll();
    ASSERT_TRUE(tw.world().LoadSceneNow("LevelSelect"));
    tw.StepFrames(1);
    auto* menu = FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    // Has no fallback for a missing page, unlike CurrentPage, so it may only be called while one
    // is open.
    auto page = [&] { return menu->currentPage().component()->sceneObject().name; };
    EXPECT_EQ(page(), "RewardPage");
    auto& ui = tw.world().GetSystem<UI::UISystem>();
    ASSERT_TRUE(ui.Click("MainMenu/Canvas/RewardPage/Card/ClaimButton"));
    // Closing the spin leads straight to the level select here, with no coin offer in between as
    // there is on the title.
    EXPECT_EQ(page(), "LevelSelectPage");
}

TEST(MainMenuScene, TheTitleAndStablePagesStayInsideWindowsOfEveryShape) {
    struct Window {
        float w, h;
    };
    // 4:3, a narrow 10:7, 16:9, 21:9 and portrait 2:3 and 9:16.
    const Window windows[] = {{800, 600},   {1000, 700}, {1280, 720},
                              {2520, 1080}, {600, 900},  {720, 1280}};
    for (const Window& window : windows) {
        // Cast to int so that a failure reads 800x600 and not 800.000000x600.000000. The page's
        // name is added by a second trace inside the loop.
        SCOPED_TRACE(std::to_string(int(window.w)) + "x" + std::to_string(int(window.h)));
        MenuScene scene;
        scene.tw.StepFrames(1);
        // Goes to the title directly, without clicking through the daily spin and the offer that
        // come first.
        scene.menu->ShowTitleScreen();
        for (const Core::UI::PageRef& page : {scene.menu->titleMenu, scene.menu->playerSelection}) {
            scene.menu->ChangePage(page);
            SCOPED_TRACE(page.component()->sceneObject().name);
            Testing::ExpectInsideAndApart(scene.ui(), window.w, window.h);
        }
    }
}
