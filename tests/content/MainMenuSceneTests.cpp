#include "content/Content.h"
#include "data/GameManager.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "runner/sound/SoundManager.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using Engine::Testing::TestWorld;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {

struct MenuScene {
    TestWorld tw;
    Menu* menu = nullptr;

    MenuScene() {
        Content::RegisterAll();
        EXPECT_TRUE(tw.world().LoadSceneNow(Content::FirstScene()));
        menu = FindObjectOfType<Menu>();
    }
    UI::UISystem& ui() { return World::current().GetSystem<UI::UISystem>(); }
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
        ASSERT_TRUE(page);
        auto* canvas = page.component()->GetComponent<UI::Canvas>();
        ASSERT_NE(canvas, nullptr) << page.component()->sceneObject().name;
        EXPECT_FALSE(canvas->enabled()) << page.component()->sceneObject().name;
    }
    ASSERT_TRUE(m.modelWindow->AcceptButton && m.modelWindow->DeclineButton);
    EXPECT_EQ(m.modelWindow->AcceptButton->onClick.listenerCount(), 0);

    auto* sounds = Runner::SoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    for (const auto& s : {sounds->background, sounds->button, sounds->coin, sounds->gameOver,
                          sounds->tick, sounds->rewarded, sounds->unlock})
        EXPECT_TRUE(s->clip && s->clip->length() > 0);
    EXPECT_TRUE(sounds->bgmSource && sounds->sfxSource && sounds->specialSfxSource);
    EXPECT_NE(TowerDefense::Game::GameManager::instance(), nullptr);
}

TEST(MainMenuScene, TitleButtonsLeadToTheirPages) {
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
        MenuScene scene;
        scene.tw.StepFrames(1);
        // A fresh install: the daily spin over the coin offer over the title page.
        ASSERT_EQ(scene.CurrentPage(), "RewardPage");
        ASSERT_TRUE(scene.ui().Click("MainMenu/Canvas/RewardPage/Card/ClaimButton"));
        ASSERT_EQ(scene.CurrentPage(), "ConfirmationWindow");
        ASSERT_TRUE(scene.ui().Click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton"));
        ASSERT_TRUE(scene.ui().Click(std::string("MainMenu/Canvas/TitlePage/") + c.button));
        EXPECT_EQ(scene.CurrentPage(), c.page);
        EXPECT_TRUE(scene.ui().IsShown(scene.menu->currentPage().component()->sceneObject()));
        if (std::string(c.page) != "TitlePage") {
            // Every page has a way back of its own.
            ASSERT_TRUE(scene.ui().Click(std::string("MainMenu/Canvas/") + c.page + "/" + c.back));
            EXPECT_EQ(scene.CurrentPage(), "TitlePage");
        }
    }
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
    Ref<Runner::SoundManager> sounds(Runner::SoundManager::Instance());
    scene.tw.world().LoadScene(Content::FirstScene());
    scene.tw.StepFrames(2);
    EXPECT_EQ(Runner::SoundManager::Instance(), sounds.get());
    EXPECT_EQ(scene.Count<Runner::SoundManager>(), 1);
    EXPECT_EQ(scene.Count<TowerDefense::Game::GameManager>(), 1);
    scene.menu = FindObjectOfType<Menu>();
    EXPECT_EQ(scene.CurrentPage(), "ConfirmationWindow") << "each start shows the offer again";
}
