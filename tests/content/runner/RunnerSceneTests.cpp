#include "content/runner/RunnerScene.h"
#include "content/runner/RunnerTemplates.h"
#include "data/PreferenceKeys.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "packages/mobile/MobileServices.h"
#include "runner/CoinManager.h"
#include "runner/GameManager.h"
#include "runner/PlayerController.h"
#include "runner/RoadManager.h"
#include "runner/ScoreManager.h"
#include "runner/UIManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using Runner::GameManager;
using Runner::GameState;

namespace {

constexpr float k_Frame = 1.0f / 30.0f;

struct RunnerScene {
    Testing::TestWorld tw;
    explicit RunnerScene(int character = 0) {
        PreferenceKeys::MerroCurrentCharacter.Set(character);
        Content::Runner::RegisterRunnerScene();
        World::current().LoadSceneNow(Content::Runner::k_RunnerScene);
        tw.StepFrames(2, k_Frame);
    }
    bool Shown(const char* page) { return FindObject(std::string("RunnerHud/") + page) != nullptr; }
    void Press(const char* path) {
        SceneObject* o = FindObject(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<UI::Button>()->onClick.Invoke();
    }
};

} // namespace

TEST(RunnerContent, TheSceneHoldsWhatTheRunnerLooksFor) {
    RunnerScene scene(1);
    ASSERT_NE(FindObject("RoadManager"), nullptr);
    EXPECT_EQ(FindObject("RoadManager")->transform().childCount(), 12);
    EXPECT_NE(FindWithTag("ParticleSystem"), nullptr);
    std::vector<SceneObject*> enemies, gold;
    FindObjectsWithTag("Enemy", enemies);
    FindObjectsWithTag("Gold", gold);
    EXPECT_GT(enemies.size() + gold.size(), 0u);
    // The chosen character flies, its colour on the trails.
    Runner::PlayerController* player = GameManager::Instance()->playerController.get();
    ASSERT_NE(player, nullptr);
    const Color chosen = Content::Runner::CharacterLooks()[1].color;
    std::vector<TrailRenderer*> trails;
    player->sceneObject().GetComponentsInChildren(trails);
    ASSERT_FALSE(trails.empty());
    EXPECT_EQ(trails[0]->startColor, (Color{chosen.r, chosen.g, chosen.b, 0.7f}));
}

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
    scene.tw.StepFrames(15, k_Frame);
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::GameOver);
    EXPECT_EQ(GameManager::GameCount(), 1);
    EXPECT_FALSE(scene.Shown("Main/RestartButton")); // a second later
    scene.tw.StepSeconds(1, k_Frame);
    EXPECT_TRUE(scene.Shown("Main/RestartButton"));

    // Restart reloads the scene: the start page again, the services kept, and a new run.
    scene.Press("RunnerHud/Main/RestartButton");
    scene.tw.StepSeconds(0.4f, k_Frame);
    EXPECT_TRUE(scene.Shown("Main/PlayButton"));
    EXPECT_FALSE(scene.Shown("Main/DailyRewardButton")); // offered at start only before a game
    scene.Press("RunnerHud/Main/PlayButton");
    scene.tw.StepSeconds(2, k_Frame);
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Playing);
    ASSERT_NE(GameManager::Instance()->playerController.get(), nullptr);
    EXPECT_GT(GameManager::Instance()->playerController->transform().position().z, 5);
    EXPECT_GT(Runner::ScoreManager::Instance()->Score(), 5);
}

TEST(RunnerServicesPages, TheButtonsOpenAPageListingWhatWasReportedAndUnlocked) {
    RunnerScene scene;
    auto& mobile = Mobile::MobileServices::instance();
    mobile.Initialize();
    mobile.gameServices().Init();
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
    EXPECT_EQ(text("Heading"), "Achievements");
    EXPECT_EQ(text("List"), "First Ten: unlocked\nHalf Way: locked\nHundred Club: locked");
}
