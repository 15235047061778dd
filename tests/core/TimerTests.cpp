/*
 * Checks timers on their own and as driven by a behaviour once per world step. A timer adds up the
 * time it is ticked with and runs its callback when the duration is reached, while the behaviour
 * holds the active timers, walks them from the last started to the first and takes out finished
 * one-shots. Frame lengths are passed in by hand, so each sum can be worked out in advance.
 */
#include "core/TimedBehaviour.h"
#include "core/Timer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using Core::Utilities::RepeatingTimer;
using Core::Utilities::TimedBehaviour;
using Core::Utilities::Timer;

namespace {

// Opens the protected timer controls to the tests.
struct Clock : TimedBehaviour {
    using TimedBehaviour::PauseTimer;
    using TimedBehaviour::StartTimer;
    using TimedBehaviour::StopTimer;
};

Clock& MakeClock() {
    return CreateObject("Clock").AddComponent<Clock>();
}

// One row: a timer, the frames fed to it and the state expected after the last of them.
struct FrameCase {
    const char* name;
    bool repeating;
    float duration;
    float timeScale;
    // Real seconds per step, before the time scale is applied.
    std::vector<float> frames;
    // Values of Time::frameCount() seen inside the callback; the first step of a new world is
    // frame 1.
    std::vector<uint64_t> firedOnFrames;
    bool activeAfter;
    float timeAfter;
};

} // namespace

TEST(Timer, FramesDriveTimersByScaledTime) {
    // The overshoot row shows the reset: three frames make 1.2 s, the timer fires and restarts
    // from 0, not 0.2, so two more frames leave 0.8 s. Reaching the duration exactly is enough: at
    // scale 2, two frames of 0.25 s give 1.0 s and fire. In the 0.1 s rows the first 0.06 s is too
    // short and the second makes 0.12 s.
    const std::vector<FrameCase> cases = {
        {"one-shot fires on the third 0.4 s frame", false, 1, 1, {0.4f, 0.4f, 0.4f}, {3}, false, 0},
        {"one-shot does not fire again",
         false,
         1,
         1,
         {0.4f, 0.4f, 0.4f, 0.4f, 0.4f},
         {3},
         false,
         0},
        {"repeating fires once for one long frame", true, 1, 1, {2.5f}, {1}, true, 0},
        {"repeating drops its overshoot",
         true,
         1,
         1,
         {0.4f, 0.4f, 0.4f, 0.4f, 0.4f},
         {3},
         true,
         0.8f},
        {"time scale 0 never fires", false, 1, 0, {1, 1, 1}, {}, true, 0},
        {"time scale 2 fires at half the real time", false, 1, 2, {0.25f, 0.25f}, {2}, false, 0},
        {"a zero duration is 0.1 s", false, 0, 1, {0.06f, 0.06f}, {2}, false, 0},
        {"a negative duration is 0.1 s", false, -3, 1, {0.06f, 0.06f}, {2}, false, 0},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Time::SetTimeScale(c.timeScale);
        std::vector<uint64_t> fired;
        auto onElapsed = [&] { fired.push_back(Time::frameCount()); };
        // Declared after the world, the timer is destroyed before it, while the clock that may
        // still list it exists.
        std::unique_ptr<Timer> timer = c.repeating
                                           ? std::make_unique<RepeatingTimer>(c.duration, onElapsed)
                                           : std::make_unique<Timer>(c.duration, onElapsed);
        Clock& clock = MakeClock();
        clock.StartTimer(*timer);
        for (float dt : c.frames)
            tw.world().Step(dt);
        EXPECT_EQ(fired, c.firedOnFrames);
        EXPECT_EQ(clock.IsActive(*timer), c.activeAfter);
        // Sums of 0.4f carry rounding errors, so the time is compared with a tolerance.
        EXPECT_NEAR(timer->currentTime(), c.timeAfter, 1e-5f);
    }
}

TEST(Timer, DurationsAndProgress) {
    int calls = 0;
    Timer timer(1, [&] { ++calls; });
    EXPECT_TRUE(timer.Tick(1.5f));
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 1) << "1.5 s of 1 s is clamped";
    timer.SetTime(0);
    EXPECT_FLOAT_EQ(timer.time(), 0.1f);
    EXPECT_FLOAT_EQ(timer.currentTime(), 1.5f) << "SetTime keeps the accumulated time";
    // NaN fails every ordered comparison, so a simple lower-bound test could let it through; the
    // duration must still read 0.1 s.
    timer.SetTime(std::nanf(""));
    EXPECT_FLOAT_EQ(timer.time(), 0.1f);
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.normalizedProgress(), 0);
    // Runs the callback without any tick, which takes calls from 1 to 2.
    timer.FireEvent();
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(timer.currentTime(), 0) << "FireEvent leaves the times alone";

    Timer never(INFINITY, [&] { ++calls; });
    EXPECT_FALSE(never.Tick(1e30f)) << "an endless duration never elapses";
    EXPECT_FLOAT_EQ(never.normalizedProgress(), 0);
}

// Walk order is C, B, A. C stops A (not yet ticked) and starts D; B, repeating, stops itself.
TEST(TimedBehaviour, CallbacksThatChangeTheListSkipAndDoubleNothing) {
    TestWorld tw;
    tw.ExpectWarning("Timer already exists!");
    Clock& clock = MakeClock();
    // One step equals the duration of B and C, so both elapse in the first frame, while A and D
    // with 10 s cannot.
    const float dt = 0.1f;
    std::vector<std::string> fired;
    Timer a(10, [&] { fired.push_back("A"); });
    Timer d(10, [&] { fired.push_back("D"); });
    RepeatingTimer b(dt, [&] {
        fired.push_back("B");
        clock.StopTimer(b);
    });
    Timer c(dt, [&] {
        fired.push_back("C");
        clock.StopTimer(a);
        clock.StartTimer(d);
    });
    // The walk goes backwards through the list, so this order of starts is what makes C run first
    // and A last.
    clock.StartTimer(a);
    clock.StartTimer(b);
    clock.StartTimer(c);

    tw.world().Step(dt);
    EXPECT_EQ(fired, (std::vector<std::string>{"C", "B"}));
    // C's callback removes A and adds D, C then leaves as a finished one-shot, and B stops itself,
    // so D alone remains.
    EXPECT_EQ(clock.activeTimers(), (std::vector<Timer*>{&d}));
    EXPECT_FLOAT_EQ(a.currentTime(), 0) << "A was stopped before its turn and not ticked";
    EXPECT_FLOAT_EQ(d.currentTime(), 0) << "D, started in the walk, waits for the next frame";
    EXPECT_FLOAT_EQ(c.currentTime(), 0);

    tw.world().Step(dt);
    EXPECT_FLOAT_EQ(d.currentTime(), dt);
    EXPECT_EQ(fired.size(), 2u);

    // Starting a present timer warns and changes nothing; stopping an absent one zeroes it.
    clock.StartTimer(d);
    EXPECT_TRUE(tw.log().Contains("Timer already exists!"));
    EXPECT_EQ(clock.activeTimers().size(), 1u);
    // Puts 3 s on A by hand, short of its 10 s, so that the stop has something to zero.
    a.Tick(3);
    clock.StopTimer(a);
    EXPECT_FLOAT_EQ(a.currentTime(), 0);
    EXPECT_EQ(clock.activeTimers().size(), 1u);
    clock.PauseTimer(d);
    EXPECT_FLOAT_EQ(d.currentTime(), dt) << "pausing keeps the accumulated time";

    // A one-shot that restarts itself from its callback is still taken out afterwards.
    Timer self(dt, [&] { clock.StartTimer(self); });
    clock.StartTimer(self);
    tw.world().Step(dt);
    EXPECT_FALSE(clock.IsActive(self));
    EXPECT_FLOAT_EQ(self.currentTime(), 0);
}

TEST(TimedBehaviour, ATimerBelongsToOneBehaviourAndLeavesItWhenDestroyed) {
    TestWorld tw;
    Clock& first = MakeClock();
    Clock& second = MakeClock();
    // The optional lets the test end the timer's life at a chosen point while both behaviours
    // still exist.
    std::optional<Timer> timer(std::in_place, 1.0f, [] {});
    first.StartTimer(*timer);
    second.StartTimer(*timer);
    EXPECT_FALSE(first.IsActive(*timer)) << "started elsewhere, it moves";
    EXPECT_TRUE(second.IsActive(*timer));
    timer.reset();
    EXPECT_TRUE(second.activeTimers().empty());
    // A stale entry in either list would be ticked here, after the timer is gone.
    tw.StepFrames(2);

    // The behaviour going first leaves its timers unlinked, never dangling.
    Timer kept(1, [] {});
    first.StartTimer(kept);
    DestroyImmediate(first.sceneObject());
    tw.StepFrames(1);
    Clock& third = MakeClock();
    // Starting a timer takes it away from its previous owner, so this works only if the link to
    // the destroyed first behaviour was cleared.
    third.StartTimer(kept);
    EXPECT_TRUE(third.IsActive(kept));
}
