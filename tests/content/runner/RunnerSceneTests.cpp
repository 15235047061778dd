/*
 * Plays the shipped runner scene through its HUD and checks what the player gets: the start page,
 * a run, a crash, a restart, the services, the store and ads. Each test builds a RunnerScene,
 * which loads the scene, then alternates between pressing buttons by object path and stepping
 * simulated time, because pages and services answer some frames later. The game's state sits in
 * singletons such as GameManager, CoinManager and MobileServices, so the tests fetch them after
 * the scene is loaded.
 */
#include "content/runner/RunnerAdPage.h"
#include "content/runner/RunnerScene.h"
#include "content/runner/RunnerTemplates.h"
#include "data/PreferenceKeys.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "packages/mobile/MobileServices.h"
#include "runner/CoinManager.h"
#include "runner/GameManager.h"
#include "runner/PlayerController.h"
#include "runner/RoadManager.h"
#include "runner/ScoreManager.h"
#include "runner/UIManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiLayoutChecks.h"

#include <gtest/gtest.h>

using namespace Engine;
using Runner::GameManager;
using Runner::GameState;

namespace {

// Simulated time per step, so 0.6 seconds of stepping is 18 frames and 15 frames are half a
// second.
constexpr float k_Frame = 1.0f / 30.0f;

// The world is a member, so it exists before the constructor body loads the scene into it.
struct RunnerScene {
    Testing::TestWorld tw;
    explicit RunnerScene(int character = 0) {
        // Stored before the load, so the scene is built with this character already chosen.
        PreferenceKeys::MerroCurrentCharacter.Set(character);
        Content::Runner::RegisterRunnerScene();
        World::current().LoadSceneNow(Content::Runner::k_RunnerScene);
        tw.StepFrames(2, k_Frame);
    }
    // A closed page's objects are not found by path, so a non-null result means the page or button
    // is on show. The path is relative to RunnerHud, while Press takes the full one.
    bool Shown(const char* page) { return FindObject(std::string("RunnerHud/") + page) != nullptr; }
    // Invokes onClick directly without a pointer hit test, so a covered button would still react.
    // A failed assertion here leaves Press but not the calling test.
    void Press(const char* path) {
        SceneObject* o = FindObject(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<UI::Button>()->onClick.Invoke();
    }
};

} // namespace

// Uses character 1 instead of the fixture's default 0, so the trail colour checked at the end
// depends on the stored choice.
TEST(RunnerContent, TheSceneHoldsWhatTheRunnerLooksFor) {
    RunnerScene scene(1);
    ASSERT_NE(FindObject("RoadManager"), nullptr);
    EXPECT_EQ(FindObject("RoadManager")->transform().childCount(), 12);
    EXPECT_NE(FindWithTag("ParticleSystem"), nullptr);
    std::vector<SceneObject*> enemies, gold;
    FindObjectsWithTag("Enemy", enemies);
    FindObjectsWithTag("Gold", gold);
    // Just the sum is checked: a road that carries obstacles alone or coins alone also passes.
    EXPECT_GT(enemies.size() + gold.size(), 0u);
    // The chosen character flies, its colour on the trails.
    Runner::PlayerController* player = GameManager::Instance()->playerController.get();
    ASSERT_NE(player, nullptr);
    const Color chosen = Content::Runner::CharacterLooks()[1].color;
    std::vector<TrailRenderer*> trails;
    player->sceneObject().GetComponentsInChildren(trails);
    ASSERT_FALSE(trails.empty());
    // The trail keeps the character's red, green and blue but has its own alpha of 0.7, so the
    // expected colour is put together here.
    EXPECT_EQ(trails[0]->startColor, (Color{chosen.r, chosen.g, chosen.b, 0.7f}));
}

// One session in order: start page, run, crash, game over, restart and a second run. Each stage
// depends on the state the one before it left.
TEST(RunnerContent, TheHudFollowsTheRunAndTheCrashEndsIt) {
    RunnerScene scene;
    EXPECT_TRUE(scene.Shown("Main/PlayButton"));
    EXPECT_TRUE(scene.Shown("Main/DailyRewardButton"));
    EXPECT_FALSE(scene.Shown("Main/RestartButton"));
    scene.Press("RunnerHud/Main/PlayButton");
    scene.tw.StepFrames(2, k_Frame);
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Playing);
    EXPECT_TRUE(scene.Shown("Main/Header/Score"));
    EXPECT_FALSE(scene.Shown("Main/PlayButton"));

    // Fly into an obstacle placed just ahead.
    Runner::PlayerController* player = GameManager::Instance()->playerController.get();
    const TemplateRef block = Content::Runner::ObstacleTemplates({})[0];
    block->Instantiate(player->transform().position() + Vector3{0, 0, 1.2f},
                       Quaternion::identity());
    // Half a second is enough to cover the 1.2 units to the block, yet too short for the restart
    // button, which comes a second after the crash.
    scene.tw.StepFrames(15, k_Frame);
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::GameOver);
    EXPECT_EQ(GameManager::GameCount(), 1);
    EXPECT_FALSE(scene.Shown("Main/RestartButton")); // a second later
    scene.tw.StepSeconds(1, k_Frame);
    EXPECT_TRUE(scene.Shown("Main/RestartButton"));

    // Restart reloads the scene: the start page again, the services kept, and a new run.
    scene.Press("RunnerHud/Main/RestartButton");
    // The reload gets 12 frames before the start page is looked for.
    scene.tw.StepSeconds(0.4f, k_Frame);
    EXPECT_TRUE(scene.Shown("Main/PlayButton"));
    EXPECT_FALSE(scene.Shown("Main/DailyRewardButton")); // offered at start only before a game
    scene.Press("RunnerHud/Main/PlayButton");
    scene.tw.StepSeconds(2, k_Frame);
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Playing);
    // The player is fetched again through the manager, because the pointer taken before the
    // restart belongs to the scene that was replaced.
    ASSERT_NE(GameManager::Instance()->playerController.get(), nullptr);
    // Distance and score must both have grown past 5, so a run that says Playing but stands still
    // fails.
    EXPECT_GT(GameManager::Instance()->playerController->transform().position().z, 5);
    EXPECT_GT(Runner::ScoreManager::Instance()->Score(), 5);
}

// Checks the same four window shapes on two pages. The crash in between is made as in the test
// above, with a block 1.2 units ahead of the player.
TEST(RunnerContent, TheStartAndGameOverPagesFitWindowsOfEveryShapeWithoutCoveredButtons) {
    // 4:3, 16:9, 21:9 and portrait 9:16.
    const Vector2 windows[] = {{800, 600}, {1280, 720}, {2520, 1080}, {720, 1280}};
    RunnerScene scene;
    scene.tw.StepSeconds(1, k_Frame); // the services sign in: their buttons show
    UI::UISystem& ui = World::current().GetSystem<UI::UISystem>();
    for (const Vector2& window : windows) {
        // Names the window size in a failure message. The trace ends with each pass of the loop,
        // so sizes do not pile up.
        SCOPED_TRACE("start page at " + std::to_string(int(window.x)) + "x" +
                     std::to_string(int(window.y)));
        Testing::ExpectInsideAndApart(ui, window.x, window.y);
    }
    scene.Press("RunnerHud/Main/PlayButton");
    scene.tw.StepFrames(2, k_Frame);
    Runner::PlayerController* player = GameManager::Instance()->playerController.get();
    Content::Runner::ObstacleTemplates({})[0]->Instantiate(
        player->transform().position() + Vector3{0, 0, 1.2f}, Quaternion::identity());
    // Two seconds cover the flight into the block and the one-second wait for the game-over page.
    scene.tw.StepSeconds(2, k_Frame);
    ASSERT_TRUE(scene.Shown("Main/RestartButton"));
    scene.Press("RunnerHud/SharePage/Card/CloseButton"); // the share page opens over it first
    scene.tw.StepFrames(1, k_Frame);
    for (const Vector2& window : windows) {
        SCOPED_TRACE("game over at " + std::to_string(int(window.x)) + "x" +
                     std::to_string(int(window.y)));
        Testing::ExpectInsideAndApart(ui, window.x, window.y);
    }
}

// Reports one score and one achievement directly to the services, then reads them back as text
// from the page the buttons open.
TEST(RunnerServicesPages, TheButtonsOpenAPageListingWhatWasReportedAndUnlocked) {
    RunnerScene scene;
    auto& mobile = Mobile::MobileServices::instance();
    mobile.Initialize();
    mobile.gameServices().Init();
    // Sign-in is not finished when Init returns, and reporting below requires a signed-in user.
    scene.tw.StepSeconds(0.6f, k_Frame);
    ASSERT_TRUE(mobile.gameServices().IsUserSignedIn());
    ASSERT_TRUE(mobile.gameServices().ReportScore(12, "Runner"));
    ASSERT_TRUE(mobile.gameServices().UnlockAchievement("First Ten"));
    // The start page shows the services' buttons once they run.
    auto* hud = FindObject("RunnerHud")->GetComponent<Runner::UIManager>();
    hud->Reset();
    hud->ShowStartUI();

    scene.Press("RunnerHud/Main/LeaderboardButton");
    scene.tw.StepFrames(2, k_Frame);
    ASSERT_TRUE(scene.Shown("ServicesPage"));
    // The label is looked up without a null check, so the page must be open when this is called.
    auto text = [](const char* path) {
        return FindObject(std::string("RunnerHud/ServicesPage/Card/") + path)
            ->GetComponent<UI::Label>()
            ->text;
    };
    EXPECT_EQ(text("Heading"), "Leaderboards");
    EXPECT_EQ(text("List"), "Runner: 12");
    scene.Press("RunnerHud/ServicesPage/Card/CloseButton");
    EXPECT_FALSE(scene.Shown("ServicesPage"));

    scene.Press("RunnerHud/Main/AchievementsButton");
    scene.tw.StepFrames(2, k_Frame);
    // Both buttons use the same page and labels, so heading and list must have been replaced since
    // the leaderboard was shown.
    EXPECT_EQ(text("Heading"), "Achievements");
    // Locked achievements are listed as well, one to a line.
    EXPECT_EQ(text("List"), "First Ten: unlocked\nHalf Way: locked\nHundred Club: locked");
}

// Unlike the test above, this one never calls Initialize or Init: loading the scene has to do it.
TEST(RunnerServicesPages, ARunBegunInTheRunnerStartsTheServices) {
    RunnerScene scene;
    auto& mobile = Mobile::MobileServices::instance();
    EXPECT_TRUE(mobile.isInitialized());
    for (const char* button :
         {"Main/LeaderboardButton", "Main/AchievementsButton", "Main/StoreButton"})
        EXPECT_TRUE(scene.Shown(button)) << button;
    scene.tw.StepSeconds(0.6f, k_Frame);
    ASSERT_TRUE(mobile.gameServices().IsUserSignedIn());
    // The first press opens the view: no sign-in is left to start.
    scene.Press("RunnerHud/Main/LeaderboardButton");
    scene.tw.StepFrames(2, k_Frame);
    EXPECT_TRUE(scene.Shown("ServicesPage"));

    // A run's score reaches the board when it ends.
    scene.Press("RunnerHud/ServicesPage/Card/CloseButton");
    scene.Press("RunnerHud/Main/PlayButton");
    scene.tw.StepSeconds(2, k_Frame);
    // Read before the run is ended, with no frame stepped in between, so it is the score the board
    // must receive.
    const int score = Runner::ScoreManager::Instance()->Score();
    ASSERT_GT(score, 0);
    GameManager::Instance()->GameOver();
    scene.tw.StepFrames(1, k_Frame);
    // at() throws when the board has no such entry, so a score that was never reported fails too.
    EXPECT_EQ(mobile.gameServices().leaderboards().at("Runner"), score);
}

// A purchase outlives its page: it is started, the page is closed, and the coins still arrive on
// confirmation.
TEST(RunnerStore, PacksArePaidWhenTheStoreConfirmsEvenWithThePageClosed) {
    RunnerScene scene;
    scene.tw.StepSeconds(0.6f, k_Frame); // the store connects
    auto* wallet = Runner::CoinManager::Instance();
    // Balances are compared with this starting value, so the test does not depend on what the
    // wallet holds at first.
    const int before = wallet->Coins();
    scene.Press("RunnerHud/Main/StoreButton");
    ASSERT_TRUE(scene.Shown("StorePage"));
    // Held while the page is shown: a closed page's objects are not found by path.
    auto label = [](const char* path) {
        return Ref<UI::Label>(
            FindObject(std::string("RunnerHud/StorePage/Card/") + path)->GetComponent<UI::Label>());
    };
    const Ref<UI::Label> status = label("Status"), coins = label("CoinBar/Coins");
    scene.Press("RunnerHud/StorePage/Card/PackButton2");
    // No frame has been stepped yet: the status changes within the press itself.
    EXPECT_EQ(status->text, "Buying 3000 coins...");
    scene.Press("RunnerHud/StorePage/Card/PackButton1"); // one purchase at a time
    scene.Press("RunnerHud/StorePage/Card/CloseButton");
    EXPECT_FALSE(scene.Shown("StorePage"));
    scene.tw.StepSeconds(0.6f, k_Frame);
    // Exactly 3000 more shows that the second press bought nothing.
    EXPECT_EQ(wallet->Coins(), before + 3000);
    EXPECT_EQ(status->text, "+3000 coins. Thank you!");

    // Set after the first purchase has been confirmed, so it affects just the one that follows.
    Mobile::MobileServices::instance().settings.purchase = Mobile::Outcome::Fail;
    scene.Press("RunnerHud/Main/StoreButton");
    scene.Press("RunnerHud/StorePage/Card/PackButton3");
    scene.tw.StepSeconds(0.6f, k_Frame);
    EXPECT_EQ(wallet->Coins(), before + 3000);
    EXPECT_EQ(status->text, "Purchase failed: UserCancelled");
    EXPECT_EQ(coins->text, std::to_string(before + 3000));
}

// Covers both kinds of ad: a rewarded video with a fixed text and an interstitial that counts
// down.
TEST(RunnerAds, TheSimulatedAdPageShowsWhileAnAdPlays) {
    RunnerScene scene;
    auto& mobile = Mobile::MobileServices::instance();
    auto countdown = [] {
        return FindObject("RunnerHud/AdPage/Countdown")->GetComponent<UI::Label>()->text;
    };
    EXPECT_FALSE(scene.Shown("AdPage"));
    // The rewarded video for coins: the page until the video ends, then the gift page pays.
    ASSERT_TRUE(scene.Shown("Main/WatchAdButton"));
    scene.Press("RunnerHud/Main/WatchAdButton");
    scene.tw.StepFrames(2, k_Frame);
    EXPECT_TRUE(scene.Shown("AdPage"));
    EXPECT_EQ(countdown(), Content::Runner::AdPage::k_VideoText);
    scene.tw.StepSeconds(0.6f, k_Frame);
    EXPECT_FALSE(scene.Shown("AdPage"));
    EXPECT_TRUE(scene.Shown("RewardPage"));

    // An interstitial: a countdown over its length, then it closes itself.
    ASSERT_TRUE(mobile.advertising().ShowInterstitial());
    scene.tw.StepFrames(3, k_Frame);
    EXPECT_TRUE(scene.Shown("AdPage"));
    // Three frames are 0.1 seconds, so the first number is still up.
    EXPECT_EQ(countdown(), "Closes in 3");
    scene.tw.StepSeconds(1.5f, k_Frame);
    // 0.1 + 1.5 = 1.6 seconds have passed. The next step brings it to 3.2, when the page must be
    // gone.
    EXPECT_EQ(countdown(), "Closes in 2");
    scene.tw.StepSeconds(1.6f, k_Frame);
    EXPECT_FALSE(scene.Shown("AdPage"));
    // The text stops at 1: neither 0.2 seconds left nor a time of -4 may show zero or a negative
    // number.
    EXPECT_EQ(Content::Runner::AdPage::CountdownText(0.2f), "Closes in 1");
    EXPECT_EQ(Content::Runner::AdPage::CountdownText(-4), "Closes in 1");
}
