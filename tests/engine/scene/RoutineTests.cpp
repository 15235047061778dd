/*
 * Drives coroutine routines and delayed calls owned by a component, stepping a TestWorld and
 * checking what has run after each stretch of time. The coroutines report through references: a
 * log of strings shows how far one got, and a count of live guards shows whether its frame still
 * exists. The tests start work through a Host, step the world, stop, deactivate or destroy
 * something where that matters, and compare. Step lengths are chosen against the delays, so
 * changing one means working out again which waits have come due.
 */
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
struct Host : Component {};

// Counts live guards: proves a stopped routine's locals are destroyed.
struct Guard {
    int& live;
    explicit Guard(int& l) : live(l) { ++live; }
    ~Guard() { --live; }
};

Routine WaitScaled(std::vector<std::string>& log, double seconds) {
    log.push_back("begin");
    co_await WaitForSeconds{seconds};
    log.push_back("end");
}

// Never returns, so the count goes back down only when the suspended frame is destroyed and the
// guard's destructor runs with it.
Routine Held(int& live) {
    Guard g(live);
    for (;;)
        co_await NextFrame{};
}

Routine Child(std::vector<std::string>& log) {
    co_await NextFrame{};
    log.push_back("child");
}

// Child waits a frame before it logs, so "child" ahead of "parent" shows that the parent resumes
// only once the awaited routine has finished.
Routine Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent");
}

Routine RealTime(std::vector<std::string>& log) {
    co_await WaitForSecondsRealtime{0.5};
    log.push_back("real");
}

// The operation is taken by value: the coroutine frame holds its own share and keeps it alive
// while the routine waits.
Routine AwaitAsync(std::shared_ptr<AsyncOperation> op, std::vector<std::string>& log) {
    co_await op;
    log.push_back("async");
}

// Waits once first, so the exception leaves the routine while the world is stepping, not inside
// StartRoutine.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}
} // namespace

TEST(Routines, StartRunsToFirstWaitAndWaitsFollowScaledTime) {
    TestWorld tw;
    auto& host = CreateObject("H").AddComponent<Host>();
    std::vector<std::string> log;
    host.StartRoutine(WaitScaled(log, 0.1));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    tw.StepFrames(6); // 0.1 s
    EXPECT_EQ(log.size(), 2u);

    // A zero wait still yields one frame; at time scale 0 scaled waits never end.
    log.clear();
    host.StartRoutine(WaitScaled(log, 0));
    EXPECT_EQ(log.size(), 1u);
    tw.StepFrames(1);
    EXPECT_EQ(log.size(), 2u);
    Time::SetTimeScale(0);
    log.clear();
    host.StartRoutine(WaitScaled(log, 0.1));
    host.StartRoutine(RealTime(log));
    // One second is past both waits, 0.1 scaled and 0.5 real; only the real one ends, so "end"
    // never reaches the log.
    tw.StepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "real"}));
}

TEST(Routines, StopOnDestroyOrDeactivateRunsDestructors) {
    TestWorld tw;
    int live = 0;
    SceneObject& a = CreateObject("A");
    auto& host = a.AddComponent<Host>();
    host.StartRoutine(Held(live));
    RoutineHandle h = host.StartRoutine(Held(live));
    EXPECT_EQ(live, 2);
    host.StopRoutine(h);
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(h.isRunning());
    a.SetActive(false);
    EXPECT_EQ(live, 0) << "deactivating the object stops its routines";
    EXPECT_FALSE(host.StartRoutine(Held(live)).isRunning()) << "no routine on inactive objects";
    a.SetActive(true);
    host.StartRoutine(Held(live));
    Destroy(a);
    tw.StepFrames(1);
    EXPECT_EQ(live, 0);
}

TEST(Routines, NestedAsyncAndExceptions) {
    TestWorld tw;
    tw.ExpectError("[ENGINE] routine of H ((anonymous namespace)::Host) threw: routine broke");
    auto& host = CreateObject("H").AddComponent<Host>();
    std::vector<std::string> log;
    host.StartRoutine(Parent(log));
    auto op = std::make_shared<AsyncOperation>();
    host.StartRoutine(AwaitAsync(op, log));
    host.StartRoutine(Throws());
    // The log must hold exactly these two entries: the third routine is still waiting, since its
    // operation completes only below.
    tw.StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
    op->Complete();
    tw.StepFrames(1);
    EXPECT_EQ(log.back(), "async");
    EXPECT_TRUE(tw.log().Contains("routine of H (") && tw.log().Contains("routine broke"));
    // The routine that threw is gone from the scheduler too, not just those that ran to their end.
    EXPECT_EQ(tw.world().routines().activeCount(), 0);
}

TEST(DelayedCalls, ScaledCancellableAndOwnedByTheComponent) {
    TestWorld tw;
    auto& host = CreateObject("H").AddComponent<Host>();
    int fired = 0, repeats = 0;
    host.Invoke([&] { ++fired; }, 0.5f);
    DelayedCallId cancelled = host.Invoke([&] { fired += 100; }, 0.2f);
    host.InvokeRepeating([&] { ++repeats; }, 0.1f, 0.25f);
    host.CancelInvoke(cancelled);
    // At 0.45 s the cancelled call, due at 0.2, would have made this 100, and the other is not due
    // until 0.5.
    tw.StepSeconds(0.45f);
    EXPECT_EQ(fired, 0);
    tw.StepSeconds(0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(repeats, 2); // at 0.1 and 0.35
    // Destroys the component alone. Left running, the repeats would have come at 0.6, 0.85, 1.1
    // and 1.35 within the next second.
    DestroyImmediate(host);
    tw.StepSeconds(1);
    EXPECT_EQ(repeats, 2) << "a destroyed owner's calls never run";

    // A zero delay runs on the next frame, never inside the call, also at time scale 0.
    auto& paused = CreateObject("P").AddComponent<Host>();
    Time::SetTimeScale(0);
    int soon = 0;
    paused.Invoke([&] { ++soon; }, 0);
    EXPECT_EQ(soon, 0);
    tw.StepFrames(1);
    EXPECT_EQ(soon, 1);
}

namespace {
// The handle is filled in before the first wait, so the caller can use it as soon as StartRoutine
// returns.
Routine AwaitsHeld(int& live, RoutineHandle& child, Component& host) {
    child = host.StartRoutine(Held(live)); // awaited through its handle: not a child
    co_await Held(live);                   // a child: stops with this routine
}
} // namespace

TEST(Routines, StoppingAParentStopsTheChildItAwaitsButNotAHandleItStarted) {
    TestWorld tw;
    auto& host = CreateObject("H").AddComponent<Host>();
    int live = 0;
    RoutineHandle started;
    RoutineHandle parent = host.StartRoutine(AwaitsHeld(live, started, host));
    tw.StepFrames(2);
    ASSERT_EQ(live, 2);
    host.StopRoutine(parent);
    EXPECT_EQ(live, 1) << "the awaited child's frame is gone with its parent";
    EXPECT_TRUE(started.isRunning());
    tw.StepFrames(1);
    EXPECT_EQ(tw.world().routines().activeCount(), 1);
}

TEST(DelayedCalls, ACallDueTheFrameAfterItsOwnerDiesNeverRuns) {
    TestWorld tw;
    auto& host = CreateObject("H").AddComponent<Host>();
    auto& other = CreateObject("O").AddComponent<Host>();
    int ran = 0;
    // Halfway between two frame boundaries, so the calls come due on the second frame and rounding
    // can't pull them into the first.
    const float secondFrame = 1.5f * TestWorld::k_Frame;
    host.Invoke([&] { ++ran; }, secondFrame);
    host.InvokeRepeating([&] { ran += 10; }, secondFrame, 0.01f);
    // The three calls add 1, 10 and 100, so the total tells which of them ran.
    other.Invoke([&] { ran += 100; }, secondFrame);
    Destroy(host.sceneObject()); // goes at the end of the first frame
    tw.StepFrames(3);
    EXPECT_EQ(ran, 100) << "only the living owner's call ran";
}
