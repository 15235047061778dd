/*
 * Checks the runner's game state machine, its scene restarts and the score kept across runs. Each
 * test drives a Rig, calling the game manager and then stepping frames, because a start is only
 * queued by the call while a game over applies at once. The state, game count and restart flag are
 * read back from the manager, and the best score also from the preference store. Tests that count
 * events subscribe after the first step or clear their counters, so start-up does not disturb the
 * result.
 */
#include "tests/runner/RunnerRig.h"

#include "data/PreferenceKeys.h"
#include "engine/time/Time.h"
#include "runner/ScoreManager.h"
#include "stable/CharacterManager.h"
#include "ui/menus/modes/SceneLoader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace RunnerTesting;
using Runner::GameManager;
using Runner::GameState;
using Runner::ScoreManager;

namespace {

using Change = std::pair<GameState, GameState>;

// Records each change as a pair of new state and old state, in the order of the event's arguments.
// The callback holds this, so a log must stay where it was built and not be copied or moved.
struct StateLog {
    std::vector<Change> changes;
    Event<GameState, GameState>::Subscription sub = GameManager::GameStateChanged.Subscribe(
        [this](GameState now, GameState old) { changes.emplace_back(now, old); });
};

} // namespace

TEST(RunnerGameState, ScriptsGiveOneNotificationPerEffectiveChange) {
    using S = GameState;
    enum Op { Start, Over, Prepare };
    struct Case {
        const char* name;
        std::vector<std::vector<Op>> frames; // calls made in each frame
        std::vector<Change> expected;
        int gameCount;
    };
    // Two game overs in one frame give one notification but a count of 2: the count follows the
    // calls, the event follows real changes. GameCount is static, so these exact numbers also need
    // each new rig to begin at zero.
    const Case cases[] = {
        {"start twice in one frame", {{Start, Start}}, {{S::Playing, S::Prepare}}, 0},
        {"start while playing", {{Start}, {Start}}, {{S::Playing, S::Prepare}}, 0},
        {"game over twice", {{Over, Over}}, {{S::GameOver, S::Prepare}}, 2},
        {"game over then start in one frame",
         {{Over, Start}},
         {{S::GameOver, S::Prepare}, {S::Playing, S::GameOver}},
         1},
        {"prepare while playing",
         {{Start}, {Prepare}},
         {{S::Playing, S::Prepare}, {S::Prepare, S::Playing}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Step();
        StateLog log;
        for (const auto& frame : c.frames) {
            for (Op op : frame)
                op == Start  ? rig.game().StartGame()
                : op == Over ? rig.game().GameOver()
                             : rig.game().PrepareGame();
            // Stepping only after all of a frame's calls lets queued starts meet before they take
            // effect, which is how two starts become one change.
            rig.Step();
        }
        EXPECT_EQ(log.changes, c.expected);
        EXPECT_EQ(GameManager::GameCount(), c.gameCount);
    }
}

TEST(RunnerGameState, StartTakesEffectAtTheEndOfTheFrame) {
    Rig rig;
    rig.Step();
    StateLog log;
    // Begins as the value the test must not see, so a probe that never ran would fail the check.
    GameState seenInUpdate = GameState::Playing;
    // LateUpdate comes after the frame's Update calls, so still reading Prepare there shows that
    // the queued start had not been applied by then.
    struct Probe : Component {
        GameState* seen;
        void LateUpdate() override { *seen = GameManager::Instance()->GameState(); }
    };
    CreateObject("Probe").AddComponent<Probe>().seen = &seenInUpdate;
    rig.Step();
    rig.game().StartGame();
    rig.Step();
    EXPECT_EQ(seenInUpdate, GameState::Prepare);
    EXPECT_EQ(rig.game().GameState(), GameState::Playing);
}

TEST(RunnerGameState, RestartReloadsAfterItsDelayAndKeepsTheSurvivingManagers) {
    Rig rig;
    rig.Step();
    GameManager* first = &rig.game();
    first->maxMoveSpeed = 42; // the reloaded scene's copy carries the default 10
    rig.Play();
    rig.game().GameOver();
    const uint64_t loads = World::current().sceneLoadCount();

    rig.game().RestartGame(0.2f);
    // The two waits straddle the 0.2 s delay: 0.15 s falls short of it, and 0.25 s in total is
    // past it.
    rig.tw.StepSeconds(0.15f, k_Frame);
    EXPECT_EQ(World::current().sceneLoadCount(), loads);
    rig.tw.StepSeconds(0.1f, k_Frame);
    ASSERT_EQ(World::current().sceneLoadCount(), loads + 1);
    // Gives the reloaded objects time to start and the scene's second manager time to go before
    // managers are counted.
    rig.Step(2);

    std::vector<GameManager*> managers;
    FindObjectsOfType(managers, true);
    EXPECT_EQ(managers, std::vector<GameManager*>{first});
    EXPECT_EQ(first->maxMoveSpeed, 42);
    // The state of the restart stays; the reloaded player registered itself.
    EXPECT_EQ(first->GameState(), GameState::GameOver);
    ASSERT_NE(rig.player(), nullptr);
    EXPECT_EQ(rig.player(), FindObjectOfType<Runner::PlayerController>());

    // The next run moves, recycles the road and carries the camera along.
    rig.Play();
    const float cameraZ = FindObject("Camera")->transform().position().z;
    rig.tw.StepSeconds(12, k_Frame);
    // Asked for again after the long run, since a crash destroys the player and the next check
    // reads its position.
    ASSERT_NE(rig.player(), nullptr);
    EXPECT_GT(rig.player()->transform().position().z, 40);
    EXPECT_GT(Runner::RoadManager::Instance()->posBegin.z, 12 * 10 - 5);
    EXPECT_GT(FindObject("Camera")->transform().position().z, cameraZ + 40);
}

TEST(RunnerGameState, RestartNeverReloadsAtTimeScaleZero) {
    Rig rig;
    rig.Step();
    const uint64_t loads = World::current().sceneLoadCount();
    // The restart delay runs on scaled time, so 0.2 s never pass here even over 2 s of stepping.
    // The flag is set by the call itself and not by the reload.
    Time::SetTimeScale(0);
    rig.game().RestartGame(0.2f);
    rig.tw.StepSeconds(2, k_Frame);
    EXPECT_EQ(World::current().sceneLoadCount(), loads);
    EXPECT_TRUE(GameManager::isRestart);
}

TEST(RunnerGameState, PrepareAfterARestartStartsTheRun) {
    Rig rig;
    rig.Step();
    // Sets the flag by hand to skip the reload. PrepareGame consumes it and queues a start, which
    // the next step applies.
    GameManager::isRestart = true;
    rig.game().PrepareGame();
    EXPECT_FALSE(GameManager::isRestart);
    rig.Step();
    EXPECT_EQ(rig.game().GameState(), GameState::Playing);
}

TEST(RunnerGameState, SceneLoaderEndsTheRunWhenItLoads) {
    Rig rig;
    rig.Play();
    auto& loader = CreateObject("Loader").AddComponent<TowerDefense::UI::SceneLoader>();
    loader.sceneToLoadName = k_Scene;
    loader.RestartCurrentScene();
    // Read without a step in between: the loader ends the run inside the call.
    EXPECT_EQ(rig.game().GameState(), GameState::GameOver);
    loader.LoadScene();
    // Both loader calls count a game over, although the state was already GameOver at the second.
    EXPECT_EQ(GameManager::GameCount(), 2);
}

TEST(RunnerGameState, NewCharacterIsMadeAtTheEndOfTheFrameOrLogged) {
    Rig rig;
    rig.tw.ExpectError("[RUNNER] Cannot create character 5: the character list has 1 models");
    auto& characters = CreateObject("Characters").AddComponent<Runner::CharacterManager>();
    characters.characters.push_back(
        MakeTemplate("Runner", [](SceneObject& o) { o.AddComponent<Runner::PlayerController>(); }));
    rig.Step();
    rig.game().startPlayerPosition = {1, 0, 3};

    // The call only queues the new character, so there is no player until the step has finished
    // the frame.
    rig.game().CreateNewCharacter(0);
    EXPECT_EQ(rig.player(), nullptr);
    rig.Step();
    ASSERT_NE(rig.player(), nullptr);
    EXPECT_EQ(rig.player()->transform().position(), (Vector3{1, 0, 3}));

    rig.tw.ExpectError("[RUNNER] Cannot create character 5");
    rig.game().CreateNewCharacter(5);
    rig.Step();
    // A bad index still costs the game its current player: the one checked above is gone and
    // nothing replaces it.
    EXPECT_EQ(rig.player(), nullptr);
}

TEST(RunnerScore, EachRunStartsAtZeroAndTheBestScoreIsKeptAcrossRunsAndRestarts) {
    Rig rig;
    // Stored before the first step, so that the score manager starts with 5 as its best.
    PreferenceKeys::HighScore.Set(5);
    rig.Step();
    ScoreManager& score = *ScoreManager::Instance();
    std::vector<int> bests;
    auto sub = ScoreManager::HighscoreUpdated.Subscribe([&](int v) { bests.push_back(v); });

    struct Step {
        int add;
        int score;
        int best;
        bool newBest;
    };
    // Against a stored best of 5, the running totals are 3, 5, 6 and 8. Equalling the best at 5 is
    // not a new record; passing it at 6 is, and the flag then stays set for the run.
    const Step firstRun[] = {{3, 3, 5, false}, {2, 5, 5, false}, {1, 6, 6, true}, {2, 8, 8, true}};
    rig.Play();
    for (const Step& s : firstRun) {
        score.AddScore(s.add);
        EXPECT_EQ(score.Score(), s.score);
        EXPECT_EQ(score.HighScore(), s.best);
        EXPECT_EQ(score.HasNewHighScore(), s.newBest);
        EXPECT_EQ(PreferenceKeys::HighScore.Get(), s.best);
    }
    EXPECT_EQ(bests, (std::vector<int>{6, 8}));
    // An offer below the best is ignored, so the best can only rise here.
    score.UpdateHighScore(7);
    EXPECT_EQ(score.HighScore(), 8);

    rig.game().GameOver();
    rig.Play();
    EXPECT_EQ(score.Score(), 0);
    EXPECT_FALSE(score.HasNewHighScore());
    score.AddScore(3);
    EXPECT_EQ(PreferenceKeys::HighScore.Get(), 8);

    rig.tw.Restart();
    // The rig is not built again after the restart, so the options are put back to their defaults
    // and the scene is loaded by hand.
    Options() = {};
    World::current().LoadSceneNow(k_Scene);
    rig.Step();
    EXPECT_EQ(ScoreManager::Instance()->HighScore(), 8);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 0);
}
