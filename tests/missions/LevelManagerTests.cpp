/*
 * Checks how a mission's level manager moves between states, counts enemies, raises its events and
 * ends the runner's game. Recorder builds one manager in a fresh world and stores each event it
 * hears, so the script table can compare the order of changes as well as their number. It
 * subscribes after the manager is built, so the lists hold what the test itself causes. The last
 * tests add a second manager or a Runner::GameManager, and need stepped frames before those take
 * effect.
 */
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "missions/LevelManagerNew.h"
#include "runner/GameManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Engine::Testing::TestWorld;
using S = MyLevelState;

namespace {

// A level manager with every event recorded.
struct Recorder {
    TestWorld tw;
    LevelManagerNew* manager = nullptr;
    std::vector<std::pair<S, S>> changes;
    std::vector<int> counts;
    int completed = 0;
    int failed = 0;
    // The subscriptions are kept as members to last as long as the recorder. Declared after tw,
    // they are destroyed before the world and the manager in it.
    std::vector<Engine::Event<>::Subscription> subs;
    Engine::Event<S, S>::Subscription changeSub;
    Engine::Event<std::int32_t>::Subscription countSub;

    Recorder() {
        {
            Engine::World::BuildScope scope(tw.world());
            manager = &Engine::CreateObject("Level").AddComponent<LevelManagerNew>();
            manager->startingCurrency = 40;
        }
        subs.push_back(manager->levelCompleted.Subscribe([this] { ++completed; }));
        subs.push_back(manager->levelFailed.Subscribe([this] { ++failed; }));
        // Stores the state left and the state entered, so a table row can show the whole path.
        changeSub = manager->levelStateChanged.Subscribe(
            [this](S from, S to) { changes.emplace_back(from, to); });
        countSub = manager->numberOfEnemiesChanged.Subscribe(
            [this](std::int32_t n) { counts.push_back(n); });
    }
};

} // namespace

TEST(LevelManagerNew, CreatedInIntroWithOneOpponentAndItsCurrency) {
    Recorder r;
    EXPECT_EQ(r.manager->levelState(), S::Intro);
    // The count starts at one, so a single decrement is enough to reach zero and win.
    EXPECT_EQ(r.manager->numberOfEnemies(), 1);
    ASSERT_NE(r.manager->currency(), nullptr);
    EXPECT_EQ(r.manager->currency()->currentCurrency(), 40);
    EXPECT_FALSE(r.manager->isGameOver());
    EXPECT_EQ(LevelManagerNew::instance(), r.manager);
}

TEST(LevelManagerNew, ScriptTable) {
    struct Row {
        const char* script; // W win, L lose, + increment, - decrement, B building completed
        std::vector<std::pair<S, S>> changes;
        int completed, failed;
        std::vector<int> counts;
        // How many times the negative-count error must be logged.
        int errors;
        S final;
    };
    // Repeating an outcome changes nothing ("WW"), but the opposite one still takes over ("LW",
    // "WL"), and reaching zero enemies wins even after a loss ("L-"). In "----" the first step
    // goes from 1 to 0 and wins; each of the other three reports -1 and logs an error. It is -1
    // every time, not -2 or -3, because the count is put back to 0.
    const Row rows[] = {
        {"WW", {{S::Intro, S::Win}}, 1, 0, {}, 0, S::Win},
        {"LW", {{S::Intro, S::Lose}, {S::Lose, S::Win}}, 1, 1, {}, 0, S::Win},
        {"WL", {{S::Intro, S::Win}, {S::Win, S::Lose}}, 1, 1, {}, 0, S::Lose},
        {"++---", {{S::Intro, S::Win}}, 1, 0, {2, 3, 2, 1, 0}, 0, S::Win},
        {"----", {{S::Intro, S::Win}}, 1, 0, {0, -1, -1, -1}, 3, S::Win},
        {"BW", {{S::Intro, S::SpawningEnemies}, {S::SpawningEnemies, S::Win}}, 1, 0, {}, 0, S::Win},
        {"L-", {{S::Intro, S::Lose}, {S::Lose, S::Win}}, 1, 1, {0}, 0, S::Win},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        Recorder r;
        // Only the rows that go below zero announce the error.
        if (row.errors > 0)
            r.tw.ExpectError("[LEVEL] There should never be a negative number of enemies.");
        for (const char* p = row.script; *p; ++p)
            switch (*p) {
            case 'W':
                r.manager->Win();
                break;
            case 'L':
                r.manager->Lose();
                break;
            case '+':
                r.manager->IncrementNumberOfEnemies();
                break;
            case '-':
                r.manager->DecrementNumberOfEnemies();
                break;
            case 'B':
                r.manager->BuildingCompleted();
                break;
            }
        EXPECT_EQ(r.changes, row.changes);
        EXPECT_EQ(r.completed, row.completed);
        EXPECT_EQ(r.failed, row.failed);
        EXPECT_EQ(r.counts, row.counts);
        EXPECT_EQ(r.tw.log().Count("[LEVEL] There should never be a negative number of enemies. "
                                   "Something broke!"),
                  row.errors);
        EXPECT_EQ(r.manager->levelState(), row.final);
        // Listeners are told -1, but the stored count does not stay negative.
        EXPECT_GE(r.manager->numberOfEnemies(), 0);
        EXPECT_TRUE(r.manager->isGameOver());
    }
}

TEST(LevelManagerNew, ASecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
    Recorder r;
    {
        Engine::World::BuildScope scope(r.tw.world());
        Engine::CreateObject("Other").AddComponent<LevelManagerNew>();
    }
    // The second manager's object is looked for after a frame, which gives its removal time to
    // take effect.
    r.tw.StepFrames(1);
    EXPECT_EQ(LevelManagerNew::instance(), r.manager);
    EXPECT_EQ(Engine::FindObject("Other"), nullptr);
}

TEST(LevelManagerNew, StartsTheRunnersRunAndEndsItWithTheMission) {
    TestWorld tw;
    Runner::GameManager* runner = nullptr;
    LevelManagerNew* level = nullptr;
    {
        Engine::World::BuildScope scope(tw.world());
        runner = &Engine::CreateObject("Runner").AddComponent<Runner::GameManager>();
        level = &Engine::CreateObject("Level").AddComponent<LevelManagerNew>();
    }
    int playing = 0;
    // The event is static and the lambda refers to the local counter; sub is declared after it, so
    // it is destroyed first.
    auto sub = Runner::GameManager::GameStateChanged.Subscribe(
        [&playing](Runner::GameState now, Runner::GameState) {
            playing += now == Runner::GameState::Playing ? 1 : 0;
        });
    tw.StepFrames(2);
    EXPECT_EQ(runner->GameState(), Runner::GameState::Playing);
    // Two frames have passed, yet the run must have been started once, not once a frame.
    EXPECT_EQ(playing, 1);
    // The count is static and may carry over from other tests, so the check compares with this
    // starting value.
    const int games = Runner::GameManager::GameCount();
    level->Win();
    // A second Win raises no further levelCompleted, as the "WW" row shows, but it still ends the
    // run again and adds to the count.
    level->Win();
    EXPECT_EQ(Runner::GameManager::GameCount(), games + 2) << "each Win ends the run";
    EXPECT_EQ(runner->GameState(), Runner::GameState::GameOver);
}

TEST(LevelManagerNew, WithoutARunnerTheMissionStillEnds) {
    Recorder r;
    // This world has no Runner::GameManager. The frame lets the level manager look for one, and
    // neither that nor the loss may log an error.
    r.tw.StepFrames(1);
    r.manager->Lose();
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.tw.log().CountAtLevel(Engine::LogLevel::Error), 0);
}
