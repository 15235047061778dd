/*
 * Checks how runtime sets, the monitors that watch them and the race countdown behave as frames
 * are stepped by hand. The tests build their objects in a world, wire sets, labels and listeners,
 * then step frames and read label text, counters and set sizes. Things and stars enter and leave
 * their sets as they are enabled, deactivated or destroyed, and a monitor turns the size of its
 * set into text and events on the next frame. The first frame starts the clocks, so the timed
 * tests step it separately before they count seconds.
 */
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "missions/CountDown.h"
#include "missions/Star.h"
#include "missions/Thing.h"
#include "missions/ThingMonitor.h"
#include "missions/ThingMonitorForRace.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Testing::TestWorld;

namespace {

constexpr float k_Dt = 0.25f; // exact in binary: four frames are one second

// A mission: checkpoints and stars under one parent each, a monitor with its three labels.
struct Mission {
    // The sets outlive the world's objects, as the world's own assets do.
    ThingRuntimeSet checkpoints;
    StarsRuntimeSet stars;
    TestWorld tw;
    std::vector<Thing*> things;
    std::vector<Star*> starObjects;
    ThingMonitor* monitor = nullptr;
    Engine::UI::Label* checkpointsText = nullptr;
    Engine::UI::Label* starsText = nullptr;
    Engine::UI::Label* timeText = nullptr;
    int allDead = 0;
    int timeCompleted = 0;

    // Builds the whole mission inside one BuildScope. Each checkpoint and star gets its RuntimeSet
    // only after AddComponent has returned, so this wiring has to be finished before a frame runs.
    // No frame is stepped here: a test steps the first one itself.
    explicit Mission(int levelTime = 60, int checkpointCount = 3, int starCount = 3) {
        Engine::World::BuildScope scope(tw.world());
        SceneObject& route = Engine::CreateObject("Route");
        for (int i = 0; i < checkpointCount; ++i) {
            auto& t = route.CreateChild("Checkpoint" + std::to_string(i)).AddComponent<Thing>();
            t.RuntimeSet = &checkpoints;
            things.push_back(&t);
        }
        for (int i = 0; i < starCount; ++i) {
            auto& s = route.CreateChild("Star" + std::to_string(i)).AddComponent<Star>();
            s.RuntimeSet = &stars;
            starObjects.push_back(&s);
        }
        SceneObject& hud = Engine::CreateObject("Hud");
        checkpointsText = &hud.CreateChild("C").AddComponent<Engine::UI::Label>();
        starsText = &hud.CreateChild("S").AddComponent<Engine::UI::Label>();
        timeText = &hud.CreateChild("T").AddComponent<Engine::UI::Label>();
        monitor = &Engine::CreateObject("Monitor").AddComponent<ThingMonitor>();
        monitor->Set = &checkpoints;
        monitor->StarSet = &stars;
        monitor->CheckpointsText = *checkpointsText;
        monitor->StarsText = *starsText;
        monitor->TimeText = *timeText;
        monitor->levelTime = levelTime;
        // The listeners capture this, so a Mission has to stay where it was built: events would
        // still count into the original, not into a copy.
        monitor->AllDead.AddWiredListener([this] { ++allDead; });
        monitor->timeCompleted.AddWiredListener([this] { ++timeCompleted; });
    }
    // Turns seconds into whole frames: 29 s is 29 / 0.25 = 116 frames. The cast cuts off any
    // remainder, so s should be a multiple of 0.25; 0.3 would step a single frame.
    void Seconds(float s) { tw.StepFrames(static_cast<int>(s / k_Dt), k_Dt); }
    // Deactivating the objects takes the checkpoints out of the set. The monitor reacts only when
    // a later frame is stepped, so callers step after this.
    void TakeAll() {
        for (Thing* t : things)
            t->sceneObject().SetActive(false);
    }
};

} // namespace

// The steps run in order on the same mission, and each size builds on the one before: 3, then 2,
// 3, 2, 0, 2, 3, 2, 1. Object 1 is still deactivated when the parent comes back, so only two
// members return until it is reactivated itself. Moving or removing a row changes the sizes
// expected after it.
TEST(MissionSets, MembershipFollowsEveryLifecyclePath) {
    Mission m(60, 3, 0);
    m.tw.StepFrames(1);
    ASSERT_EQ(m.checkpoints.Items.size(), 3u);
    SceneObject& route = *Engine::FindObject("Route");
    struct Step {
        const char* what;
        std::function<void()> act;
        size_t size;
    };
    const Step steps[] = {
        {"disable the component", [&] { m.things[0]->SetEnabled(false); }, 2},
        {"enable it again", [&] { m.things[0]->SetEnabled(true); }, 3},
        {"deactivate the object", [&] { m.things[1]->sceneObject().SetActive(false); }, 2},
        {"deactivate the parent", [&] { route.SetActive(false); }, 0},
        {"reactivate the parent", [&] { route.SetActive(true); }, 2},
        {"reactivate the object", [&] { m.things[1]->sceneObject().SetActive(true); }, 3},
        {"destroy at the end of the frame",
         [&] {
             // Destroy takes effect only at the end of the frame, so a frame is stepped before the
             // size is read; DestroyImmediate in the last row needs none. No later step uses
             // things[2].
             Engine::Destroy(m.things[2]->sceneObject());
             m.tw.StepFrames(1);
         },
         2},
        {"destroy at once", [&] { Engine::DestroyImmediate(m.things[0]->sceneObject()); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(m.checkpoints.Items.size(), step.size);
        for (const auto& member : m.checkpoints.Items)
            EXPECT_TRUE(member) << "no dead member";
    }
}

TEST(MissionSets, AReloadedSceneHoldsOnlyItsOwnMembers) {
    // Declared before the world, so that it outlives the Things that point to it.
    ThingRuntimeSet set;
    TestWorld tw;
    Engine::SceneRegistry::Register("SetScene", [&set] {
        for (int i = 0; i < 2; ++i)
            Engine::CreateObject("C").AddComponent<Thing>().RuntimeSet = &set;
    });
    // LoadSceneNow builds the scene within the call, so two members are there at once. LoadScene
    // needs a frame; the old pair has to leave as the new one joins, or the set would hold four.
    tw.world().LoadSceneNow("SetScene");
    EXPECT_EQ(set.Items.size(), 2u);
    tw.world().LoadScene("SetScene");
    tw.StepFrames(1);
    EXPECT_EQ(set.Items.size(), 2u);
    for (const auto& member : set.Items)
        EXPECT_TRUE(member);
}

// Each row runs a fresh mission: one frame to start the clock, then the row's seconds. The text
// splits the seconds left by 60, so 125 - 1 = 124 reads 2m 4s, and it ends in a space. At zero the
// clock stops, as the 61 s row shows, and the time-out is raised once, unless no checkpoints are
// left. A level time of 0 ends at -1.
TEST(ThingMonitor, ClockTable) {
    struct Row {
        int levelTime;
        float seconds;
        bool checkpointsLeft;
        const char* text;
        int totalRem;
        int timeCompleted;
    };
    const Row rows[] = {
        {60, 1, true, "Time: 0m 59s ", 59, 0},  {60, 59, true, "Time: 0m 1s ", 1, 0},
        {60, 60, true, "Time: 0m 0s ", 0, 1},   {60, 61, true, "Time: 0m 0s ", 0, 1},
        {60, 60, false, "Time: 0m 0s ", 0, 0},  {90, 5, true, "Time: 1m 25s ", 85, 0},
        {125, 1, true, "Time: 2m 4s ", 124, 0}, {1, 1, true, "Time: 0m 0s ", 0, 1},
        {0, 1, true, "Time: 0m -1s ", -1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.levelTime) + " s after " + std::to_string(row.seconds));
        Mission m(row.levelTime);
        m.tw.StepFrames(1, k_Dt); // the first frame starts the clock
        // Taken before the clock runs down, so the set is already empty at zero and the time-out
        // stays silent.
        if (!row.checkpointsLeft)
            m.TakeAll();
        m.Seconds(row.seconds);
        EXPECT_EQ(m.timeText->text, row.text);
        EXPECT_EQ(m.monitor->totalRem, row.totalRem);
        EXPECT_EQ(m.timeCompleted, row.timeCompleted);
    }
}

TEST(ThingMonitor, SecondsLeftStartAtTheLevelTime) {
    Mission m(60);
    m.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(m.monitor->totalRem, 60) << "a win in the first second scores the whole clock";
}

TEST(ThingMonitor, CountLabelsAndAllDead) {
    Mission m(60);
    m.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(m.checkpointsText->text, "Checkpoints: 3");
    EXPECT_EQ(m.starsText->text, "Stars: 3");
    m.starObjects[0]->sceneObject().SetActive(false);
    m.starObjects[1]->sceneObject().SetActive(false);
    m.things[0]->sceneObject().SetActive(false);
    m.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(m.starsText->text, "Stars: 1");
    EXPECT_EQ(m.checkpointsText->text, "Checkpoints: 2");

    m.Seconds(29);
    m.TakeAll();
    m.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(m.allDead, 1);
    EXPECT_EQ(m.checkpointsText->text, "Checkpoints: 0");

    // The frame between rejoining and leaving lets the monitor see one member. Without it the set
    // would be empty whenever the monitor runs, and there would be no new emptying to report.
    m.things[0]->sceneObject().SetActive(true);
    m.tw.StepFrames(1, k_Dt);
    m.things[0]->sceneObject().SetActive(false);
    m.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(m.allDead, 2) << "a checkpoint that rejoins and leaves raises it again";

    // Since the first frame the clock has had 0.25 + 29 + 3 x 0.25 = 30 s; another 40 s bring it
    // to 70 s, well past the level time of 60.
    m.Seconds(40);
    EXPECT_EQ(m.timeCompleted, 0) << "every checkpoint taken: the time-out raises nothing";
    EXPECT_EQ(m.allDead, 2);
}

// A set that is empty from the start counts as emptied on the first frame. In the late mission 3 s
// pass against a level time of 2, so the time is already up when the checkpoints go.
TEST(ThingMonitor, AnEmptySetRaisesAllDeadOnTheFirstFrameAndNothingAfterTimeOut) {
    Mission empty(60, 0);
    empty.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(empty.allDead, 1);

    Mission late(2);
    late.tw.StepFrames(1, k_Dt);
    late.Seconds(3);
    EXPECT_EQ(late.timeCompleted, 1);
    late.TakeAll();
    late.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(late.allDead, 0) << "taken after the time ran out";
}

// Pause is a toggle: the first call freezes the clock and the second lets it run on. The counted
// time is 10 + 49 + 1 = 60 s, while 70 s pass in all.
TEST(ThingMonitor, PausingTenSecondsLengthensTheMissionByTen) {
    Mission m(60);
    m.tw.StepFrames(1, k_Dt);
    m.Seconds(10);
    EXPECT_EQ(m.monitor->totalRem, 50);
    m.monitor->Pause();
    m.Seconds(10);
    EXPECT_EQ(m.monitor->totalRem, 50) << "frozen while paused";
    m.monitor->Pause();
    m.Seconds(49);
    EXPECT_EQ(m.timeCompleted, 0);
    m.Seconds(1);
    EXPECT_EQ(m.timeCompleted, 1) << "at 70 s";
}

// Members leave here by disabling the component alone; their objects stay active. A frame is
// stepped after each change, because the label and the event follow the set only then.
TEST(ThingMonitorForRace, ShowsTheNumberAloneAndRaisesAllDeadOnEveryEmptying) {
    ThingRuntimeSet set;
    TestWorld tw;
    std::vector<Thing*> things;
    Engine::UI::Label* label = nullptr;
    int allDead = 0;
    {
        Engine::World::BuildScope scope(tw.world());
        for (int i = 0; i < 2; ++i) {
            things.push_back(&Engine::CreateObject("C").AddComponent<Thing>());
            things.back()->RuntimeSet = &set;
        }
        label = &Engine::CreateObject("Label").AddComponent<Engine::UI::Label>();
        auto& monitor = Engine::CreateObject("Monitor").AddComponent<ThingMonitorForRace>();
        monitor.Set = &set;
        monitor.CheckpointsText = *label;
        monitor.AllDead.AddWiredListener([&allDead] { ++allDead; });
    }
    tw.StepFrames(1);
    EXPECT_EQ(label->text, "2");
    things[0]->SetEnabled(false);
    tw.StepFrames(1);
    EXPECT_EQ(label->text, "1");
    things[1]->SetEnabled(false);
    tw.StepFrames(1);
    EXPECT_EQ(allDead, 1);
    things[1]->SetEnabled(true);
    tw.StepFrames(1);
    things[1]->SetEnabled(false);
    tw.StepFrames(1);
    EXPECT_EQ(allDead, 2);
}

// Counting from 3 shows 3, 2, 1 and the start word for a second each, so the race starts at 3 + 1
// = 4 s; counting from 1 gives 2 s. Times are measured from the first frame, which already shows
// the first label.
TEST(CountDown, Timeline) {
    struct Row {
        int from;
        std::vector<std::string> labels; // one per whole second from the first frame
        float raceStartAt;
    };
    const Row rows[] = {
        {3, {"3", "2", "1", "GOOOOO!!!!"}, 4},
        {1, {"1", "GOOOOO!!!!"}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        TestWorld tw;
        Engine::UI::Label* label = nullptr;
        CountDown* countDown = nullptr;
        // -1 means not started. The loop checks that it is still negative at each label, so an
        // early start is caught at the second where it happens.
        float startedAt = -1;
        {
            Engine::World::BuildScope scope(tw.world());
            label = &Engine::CreateObject("Label").AddComponent<Engine::UI::Label>();
            countDown = &Engine::CreateObject("CountDown").AddComponent<CountDown>();
            countDown->CountDownTime = row.from;
            countDown->CountingText = *label;
            countDown->RaceStart.AddWiredListener([&] { startedAt = Engine::Time::time(); });
        }
        tw.StepFrames(1, k_Dt);
        const float t0 = Engine::Time::time();
        for (const std::string& expected : row.labels) {
            EXPECT_EQ(label->text, expected);
            EXPECT_TRUE(label->sceneObject().activeSelf());
            EXPECT_LT(startedAt, 0);
            // Four frames of 0.25 s make one label's second. The last pass steps beyond the start
            // word, so the label is hidden and RaceStart raised by the time the loop ends.
            tw.StepFrames(4, k_Dt);
        }
        EXPECT_FALSE(label->sceneObject().activeSelf()) << "the label hides at the start";
        EXPECT_FLOAT_EQ(startedAt - t0, row.raceStartAt);
    }
}

TEST(CountDown, StallsAfterTheFirstLabelWhileTimeStandsStill) {
    TestWorld tw;
    Engine::UI::Label* label = nullptr;
    int started = 0;
    {
        Engine::World::BuildScope scope(tw.world());
        label = &Engine::CreateObject("Label").AddComponent<Engine::UI::Label>();
        auto& countDown = Engine::CreateObject("CountDown").AddComponent<CountDown>();
        countDown.CountingText = *label;
        countDown.RaceStart.AddWiredListener([&started] { ++started; });
    }
    // 40 frames of 0.25 s would be 10 s, more than the 4 s that a count from 3 takes. With the
    // time scale at 0 none of it reaches the countdown.
    Engine::Time::SetTimeScale(0);
    tw.StepFrames(40, k_Dt);
    EXPECT_EQ(label->text, "3");
    EXPECT_EQ(started, 0);
}
