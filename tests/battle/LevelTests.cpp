/*
 * Plays small tower defence levels in a stepped test world and checks when they change state,
 * spawn, win, lose and pay income. A Battle joins a world and a sandbox, and writes the level's
 * notifications into a journal and its spawn moments into a list. A test describes the waves
 * through Options, starts them with BuildingCompleted(), lets time pass with Seconds() and then
 * compares the records with what it expects. The tests step the world themselves, so they can look
 * at the level at a chosen moment.
 */
#include "content/battle/BattleSandbox.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace TowerDefense;
using Level::LevelState;

namespace {

constexpr float k_Dt = 1.0f / 64.0f; // binary-exact, so timers land on exact frames

// The enum value is the index into the table, so the names must stay in the order of LevelState. A
// state added in the middle would shift the later names and spoil the journals.
const char* Name(LevelState s) {
    static const char* const k_Names[] = {
        "Intro", "Building", "SpawningEnemies", "AllEnemiesSpawned", "Lose", "Win"};
    return k_Names[int(s)];
}

// A sandbox with every level notification written down.
struct Battle {
    // The world comes first because the sandbox is built inside it. Members are destroyed in
    // reverse order, so the subscriptions go before the sandbox and the sandbox goes before its
    // world.
    Testing::TestWorld tw;
    Content::BattleSandbox sandbox;
    std::vector<std::string> journal;
    std::vector<Event<>::Subscription> subs;
    Event<LevelState, LevelState>::Subscription stateSub;
    Event<int>::Subscription enemySub;
    std::vector<float> spawnTimes;

    // Subscribing starts once the sandbox is complete, so changes during its construction are not
    // in the journal. The callbacks hold this Battle's address, so it must stay where it was made.
    explicit Battle(const Content::SandboxOptions& options = {}) : sandbox(options) {
        Level::LevelManager& level = sandbox.level();
        stateSub = level.levelStateChanged.Subscribe([this](LevelState from, LevelState to) {
            journal.push_back(std::string(Name(from)) + ">" + Name(to));
        });
        subs.push_back(level.levelCompleted.Subscribe([this] { journal.push_back("completed"); }));
        subs.push_back(level.levelFailed.Subscribe([this] { journal.push_back("failed"); }));
        subs.push_back(
            level.homeBaseDestroyed.Subscribe([this] { journal.push_back("base destroyed"); }));
        enemySub = level.numberOfEnemiesChanged.Subscribe([this](int n) {
            // A rising count is a spawn and a falling one is a removal. Remembering the last count
            // tells them apart: 1, 2, 1, 2 gives three spawn times.
            if (n > lastCount)
                spawnTimes.push_back(Time::time());
            lastCount = n;
        });
    }
    Level::LevelManager& level() { return sandbox.level(); }
    void Seconds(float s) { tw.StepSeconds(s, k_Dt); }
    /// The enemy count always equals the agents out walking.
    void ExpectCountMatches() { EXPECT_EQ(level().numberOfEnemies(), sandbox.ActiveAgents()); }

    int lastCount = 0;
};

Content::SandboxOptions Options(std::vector<Content::SandboxWave> waves, float baseHealth = 20,
                                int routes = 1) {
    Content::SandboxOptions o;
    o.waves = std::move(waves);
    o.baseHealth = baseHealth;
    o.routes = routes;
    return o;
}

using Journal = std::vector<std::string>;

// Within one frame: a timer started by an earlier behaviour's callback in a frame is ticked by
// a later behaviour in that same frame.
void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A failed ASSERT leaves just this helper, which is enough to keep the loop from reading past
    // the shorter list. The calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], k_Dt) << "spawn " << i;
}

} // namespace

TEST(LevelManager, IntroThenBuilding) {
    {
        Battle noIntro; // one level manager at a time: the first is gone before the second
        EXPECT_EQ(noIntro.level().levelState(), LevelState::Building)
            << "no intro: building from creation";
    }

    Content::SandboxOptions o;
    o.introTime = 2;
    Battle withIntro(o);
    EXPECT_EQ(withIntro.level().levelState(), LevelState::Intro);
    // The intro lasts 2 s, so 1.9 s stops short of its end and the further 0.2 s passes it, at 2.1
    // s in all.
    withIntro.Seconds(1.9f);
    EXPECT_EQ(withIntro.level().levelState(), LevelState::Intro);
    withIntro.Seconds(0.2f);
    EXPECT_EQ(withIntro.journal, (Journal{"Intro>Building"}));
}

// Whole runs of the sandbox, from the start-wave press to the end of the level.
TEST(LevelManager, RunsEndInOneWinOrOneLoss) {
    // One run: its options, how long it is played, and the full list of notifications it must
    // leave behind, in order.
    struct Case {
        const char* name;
        Content::SandboxOptions options;
        float seconds;
        Journal journal;
    };
    // The base health picks the arrival that ends the level: 2 falls to the second walker, 1 to
    // the first. In the 12 s case the second spawn is due at 13 s, well after the loss, so
    // AllEnemiesSpawned must not appear in that journal.
    const std::vector<Case> cases = {
        {"three walkers reach a strong base: won once the last is gone",
         Options({{{1, 1, 1}}}),
         15,
         {"Building>SpawningEnemies", "SpawningEnemies>AllEnemiesSpawned", "AllEnemiesSpawned>Win",
          "completed"}},
        {"the base falls to the second: lost, and the third's removal wins nothing",
         Options({{{1, 1, 1}}}, 2),
         15,
         {"Building>SpawningEnemies", "SpawningEnemies>AllEnemiesSpawned", "base destroyed",
          "AllEnemiesSpawned>Lose", "failed"}},
        {"spawning completes after the loss: it stays lost",
         Options({{{1, 12}}}, 1),
         25,
         {"Building>SpawningEnemies", "base destroyed", "SpawningEnemies>Lose", "failed"}},
        {"no waves: all spawned at once, and won with nobody alive",
         Options({}),
         1,
         {"Building>SpawningEnemies", "SpawningEnemies>AllEnemiesSpawned", "AllEnemiesSpawned>Win",
          "completed"}},
        {"one of two bases lost: the level goes on",
         Options({{{1}, 0, 1}}, 1, 2),
         10,
         {"Building>SpawningEnemies", "SpawningEnemies>AllEnemiesSpawned", "base destroyed",
          "AllEnemiesSpawned>Win", "completed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b(c.options);
        b.level().BuildingCompleted();
        // Half-second slices let the enemy count be compared with the walking agents during the
        // run as well as at its end. A 15 s case is compared 30 times.
        for (float t = 0; t < c.seconds; t += 0.5f) {
            b.Seconds(0.5f);
            b.ExpectCountMatches();
        }
        // Comparing the whole journal also catches extra entries, such as a second "completed" or
        // a win after a loss.
        EXPECT_EQ(b.journal, c.journal);
        EXPECT_EQ(b.level().numberOfEnemies(), 0);
        if (c.options.waves.empty())
            b.tw.ExpectWarning("[LEVEL] No Waves on wave manager. Calling spawningCompleted");
    }
}

TEST(LevelManager, StartWaveWhileTheLastEnemiesLiveSpawnsNothingMore) {
    Battle b(Options({{{1, 1}}}));
    b.level().BuildingCompleted();
    // The spawns come at 1 s and 2 s, so at 3 s the wave is used up while its walkers are still on
    // the way.
    b.Seconds(3);
    ASSERT_EQ(b.level().levelState(), LevelState::AllEnemiesSpawned);
    // A second start in this state must change nothing. Ten more seconds let the walkers finish,
    // and the spawn list must still hold two entries.
    b.level().BuildingCompleted();
    b.Seconds(10);
    EXPECT_EQ(b.spawnTimes.size(), 2u);
    EXPECT_EQ(b.journal.back(), "completed");
    b.level().BuildingCompleted(); // after the win too
    b.Seconds(3);
    EXPECT_EQ(b.spawnTimes.size(), 2u);
    EXPECT_EQ(b.level().levelState(), LevelState::Win);
}

TEST(LevelManager, LastEnemyGoneBeforeTheLastSpawnKeepsSpawning) {
    // The second wave's spawn is 20 s after the first wave's, which leaves a long gap in which the
    // count can drop to zero with spawns still to come.
    Battle b(Options({{{1}}, {{20}}}));
    b.level().BuildingCompleted();
    b.Seconds(1.5f);
    ASSERT_EQ(b.level().numberOfEnemies(), 1);
    // Lowering the count by hand leaves the walker itself in the field, so the count and the
    // active agents differ from here on. An empty field must not win the level while a wave still
    // has spawns due.
    b.level().DecrementNumberOfEnemies(); // as if it had gone
    EXPECT_EQ(b.level().levelState(), LevelState::SpawningEnemies);
    b.tw.ExpectError(
        "[LEVEL] There should never be a negative number of enemies. Something broke!");
    b.level().DecrementNumberOfEnemies(); // one too many
    // The surplus call is reported once and the count stays at 0 instead of going to -1.
    EXPECT_EQ(b.level().numberOfEnemies(), 0);
    EXPECT_EQ(b.tw.log().Count(
                  "[LEVEL] There should never be a negative number of enemies. Something broke!"),
              1);
}

TEST(Wave, SpawnsOnTimeAndInOrder) {
    Battle b(Options({{{1, 0, 0, 2}}, {{0}}}));
    int completed = 0;
    // The subscription has to be in place before the start, or a wave that completes early would
    // go unnoticed.
    Level::Wave& first = *b.level().waveManager()->waves[0];
    auto sub = first.waveCompleted.Subscribe([&] { ++completed; });
    EXPECT_EQ(b.level().waveManager()->waveNumber(), 1) << "before the start";
    b.level().BuildingCompleted();
    b.Seconds(3.5f);
    // Zero delays follow the spawn before them; a first delay of 0 is 0.1 s.
    ExpectTimes(b.spawnTimes, {1, 1, 1, 3, 3.1f});
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(first.progress(), 1);
    EXPECT_EQ(b.level().waveManager()->waveNumber(), 2) << "stays on the last wave";
    EXPECT_EQ(b.level().levelState(), LevelState::AllEnemiesSpawned);
}

TEST(Wave, AThousandZeroDelaySpawnsRunInOneFrame) {
    Content::SandboxWave burst;
    burst.delays.assign(1000, 0);
    // The first delay is set to 1 because a first delay of 0 would become 0.1 s. With frames of
    // 1/64 s the burst falls exactly on frame 64, the last one stepped below.
    burst.delays[0] = 1;
    Battle b(Options({burst}));
    b.level().BuildingCompleted();
    b.Seconds(1);
    EXPECT_EQ(b.level().numberOfEnemies(), 1000);
    EXPECT_EQ(b.level().levelState(), LevelState::AllEnemiesSpawned);
    b.ExpectCountMatches();
}

TEST(Wave, EmptyWavesCompleteAtOnceWithFullProgress) {
    Battle b(Options({{{}}, {{1}}}));
    Level::WaveManager& waves = *b.level().waveManager();
    int changed = 0;
    auto sub = waves.waveChanged.Subscribe([&] { ++changed; });
    b.level().BuildingCompleted();
    // No frame has been stepped yet: the start enters the empty wave, completes it and enters the
    // next one within the same call, hence two changes.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(waves.waveNumber(), 2);
    EXPECT_FLOAT_EQ(waves.waves[0]->progress(), 1) << "no division by zero";
    b.tw.ExpectWarning("[LEVEL] Empty Wave");
}

TEST(TimedWave, HandsOverOnTimeAndKeepsSpawning) {
    // The first wave spawns at 1, 4 and 7 s but hands over after 5 s. The second wave then adds
    // its spawn at 5+1 = 6 s, between the last two.
    Battle b(Options({{{1, 3, 3}, 5}, {{1}}}));
    Level::WaveManager& waves = *b.level().waveManager();
    std::vector<float> changes;
    auto sub = waves.waveChanged.Subscribe([&] { changes.push_back(Time::time()); });
    b.level().BuildingCompleted();
    b.Seconds(2.5f);
    // Half of the 5 s timer has run: 2.5 / 5 = 0.5.
    EXPECT_FLOAT_EQ(waves.waveProgress(), 0.5f) << "the wave timer's progress";
    b.Seconds(6);
    // Exact comparison works here because 5 s is precisely 320 frames of 1/64 s.
    EXPECT_EQ(changes, (std::vector<float>{0, 5}));
    // The timed wave's last spawn at 7, after the next wave's at 6.
    ExpectTimes(b.spawnTimes, {1, 4, 6, 7});
    EXPECT_EQ(b.level().levelState(), LevelState::AllEnemiesSpawned);
}

TEST(CurrencyGainer, IncomeOncePerPeriodAndFrame) {
    struct Case {
        const char* name;
        float rate;
        bool always;
        bool startWaves;
        std::vector<float> frames;
        int32_t expected;
    };
    for (const Case& c : std::vector<Case>{
             {"rate 2: +5 every 0.5 s once waves run", 2, false, true,
              std::vector<float>(128, k_Dt), 120},
             {"nothing while building", 2, false, false, std::vector<float>(128, k_Dt), 100},
             {"alwaysGainCurrency gains while building", 2, true, false,
              std::vector<float>(128, k_Dt), 120},
             {"one long frame pays once", 2, false, true, {2.5f}, 105},
             {"rate 0 never pays", 0, false, true, std::vector<float>(128, k_Dt), 100},
         }) {
        SCOPED_TRACE(c.name);
        // The first spawn is 100 s away, so no walker and no loot can disturb the balance.
        Content::SandboxOptions o = Options({{{100}}});
        o.gainAddition = 5;
        o.gainRate = c.rate;
        o.alwaysGainCurrency = c.always;
        Battle b(o);
        int changes = 0;
        auto sub = b.level().currencyGainer.currencyChanged.Subscribe(
            [&](const Economy::CurrencyChangeInfo& info) {
                EXPECT_EQ(info.difference(), 5);
                ++changes;
            });
        if (c.startWaves)
            b.level().BuildingCompleted();
        for (float dt : c.frames)
            b.tw.world().Step(dt);
        EXPECT_EQ(b.level().currency().currentCurrency(), c.expected);
        // Each change is 5, so the balance also gives the number of notifications: 120 means four.
        EXPECT_EQ(changes, (c.expected - 100) / 5);
    }
}

TEST(CurrencyGainer, ANegativeRateIsReportedAndTheLevelStillComesTogether) {
    Content::SandboxOptions o = Options({{{1}}}, 1);
    o.gainRate = -1;
    o.introTime = 1;
    Battle b(o);
    // The error is raised while the Battle is being built. The rest of the test shows that the
    // setup went on after it, with the intro, the base and the waves connected.
    b.tw.ExpectError("[LEVEL] Specified argument was out of the range of valid values. Parameter "
                     "name: currencyGainRate");
    b.Seconds(1.1f);
    EXPECT_EQ(b.level().levelState(), LevelState::Building) << "the intro is listened to";
    b.level().BuildingCompleted();
    b.Seconds(10);
    EXPECT_EQ(b.level().levelState(), LevelState::Lose) << "the base is listened to";
    EXPECT_EQ(b.level().currency().currentCurrency(), 100) << "rate 0";
}
