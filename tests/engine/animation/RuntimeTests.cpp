// The animator state machine driven directly: hook order, transitions, triggers, exit times,
// interruptions, Play and CrossFade, speed and determinism.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/animation/AnimatorControllerBuilder.h"
#include "tests/engine/animation/RuntimeTrace.h"

using namespace Engine;
using AnimationTest::RuntimeTrace;
using Lines = std::vector<std::string>;

namespace {

constexpr float k_Dt = 0.125f; // exact in binary, so times and progress add up exactly

ClipPtr Clip(const char* name, float length = 1, bool loop = true) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

/// Runtime plus trace, wired together.
struct Rig {
    RuntimeTrace trace;
    std::unique_ptr<AnimatorRuntime> runtime;
    // The runtime reports to the trace and the trace reads back from the runtime, so each holds
    // the other's address. The runtime can be built first only with the trace's address, and the
    // back pointer follows. Moving a Rig would leave the runtime pointing at the old trace.
    explicit Rig(AnimatorControllerPtr controller) {
        runtime = std::make_unique<AnimatorRuntime>(std::move(controller), &trace);
        trace.runtime = runtime.get();
    }
    // Returns the lines of this update alone, because Take hands over what was recorded since the
    // previous call.
    Lines Step(float dt = k_Dt) {
        runtime->Update(dt);
        return trace.Take();
    }
};

} // namespace

// A scripted sequence through entering transition, settled frames, leaving transition and a
// Play that exits; it also pins the order within one update: transitions, enter, times, exit,
// updates (current then next), events, curves (the event still sees the old curve value, the
// root-motion delivery the new one), root motion.
TEST(AnimatorRuntime, HookTraceOfScriptedSequence) {
    auto b = std::make_shared<AnimationClip>("B", 1.0f, true);
    b->AddEvent(0.3f, "Hit").AddCurve("Foot", {{0, 0}, {1, 1}});
    AnimatorControllerBuilder builder("Trace");
    builder.AddTrigger("Go").AddFloat("Foot");
    LayerBuilder layer = builder.AddLayer("Base Layer");
    StateBuilder sa = layer.AddState("A", Clip("A"));
    StateBuilder sb = layer.AddState("B", b);
    StateBuilder sc = layer.AddState("C", Clip("C", 1, false));
    // Two steps long, so a fade shows one update at half weight and completes in the next.
    sa.AddTransition(sb).If("Go").Duration(2 * k_Dt);
    sb.AddTransition(sc).ExitTime(0.45f).Duration(2 * k_Dt);
    Rig rig(builder.Build());
    rig.trace.curveParameter = StringToHash("Foot");

    struct Frame {
        const char* script; // what the test does before stepping
        Lines expected;
    };
    // B is at 0.125 in frame 2 with weight 0.5, hence foot 0.0625. Frame 4 moves B from 0.25 to
    // 0.375 across the event at 0.3. Frame 5 reaches 0.5 and so crosses the exit time 0.45; B's
    // 0.5 at half weight gives 0.25.
    const std::vector<Frame> frames = {
        {"", {"enter A", "update A", "move foot=0"}},
        {"Go", {"enter B", "update A", "update B", "move foot=0.0625"}},
        {"", {"exit A", "update B", "move foot=0.25"}},
        {"", {"update B", "event Hit at 0.3 foot=0.25", "move foot=0.375"}},
        {"", {"enter C", "update B", "update C", "move foot=0.25"}},
        {"", {"exit B", "update C", "move foot=0"}}, // C has no curve: its default
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        if (std::string(frames[i].script) == "Go")
            rig.runtime->SetTrigger(StringToHash("Go"));
        EXPECT_EQ(rig.Step(), frames[i].expected) << "frame " << i + 1;
    }
    // Called between updates, so the exit and enter lines are there without another step.
    rig.runtime->Play(StringToHash("A"));
    EXPECT_EQ(rig.trace.Take(), (Lines{"exit C", "enter A"}));
}

TEST(AnimatorRuntime, TriggerStaysSetUntilATransitionConsumesIt) {
    AnimatorControllerBuilder builder("Triggers");
    builder.AddTrigger("Attack").AddBool("Armed");
    LayerBuilder layer = builder.AddLayer("Base Layer");
    StateBuilder idle = layer.AddState("Idle", Clip("Idle"));
    StateBuilder attack = layer.AddState("Attack", Clip("Attack"));
    StateBuilder other = layer.AddState("Other", Clip("Other"));
    // Both conditions must hold. With a duration of 0 the change completes within the update that
    // starts it.
    idle.AddTransition(attack).If("Attack").If("Armed").Duration(0);
    // Its conditions hold during the first steps while its exit time does not: four steps reach
    // 0.5 of a cycle, far from 5. A transition that is blocked by its exit time must not use up
    // the trigger.
    idle.AddTransition(other).If("Attack").IfNot("Armed").ExitTime(5.0f).Duration(0);
    Rig rig(builder.Build());
    const int trigger = StringToHash("Attack");

    rig.runtime->SetTrigger(trigger);
    for (int i = 0; i < 4; ++i)
        rig.Step();
    EXPECT_TRUE(rig.runtime->GetBool(trigger)) << "no transition passed, so it is kept";
    EXPECT_TRUE(rig.runtime->GetCurrentStateInfo(0).IsName("Idle"));

    // The reset comes before arming; otherwise the trigger kept from above would start the attack
    // in the next step.
    rig.runtime->ResetTrigger(trigger);
    rig.runtime->SetBool(StringToHash("Armed"), true);
    rig.Step();
    EXPECT_TRUE(rig.runtime->GetCurrentStateInfo(0).IsName("Idle")) << "reset trigger";

    rig.runtime->SetTrigger(trigger);
    rig.Step();
    // IsName accepts the name with its layer prefix as well as the bare state name used above.
    EXPECT_TRUE(rig.runtime->GetCurrentStateInfo(0).IsName("Base Layer.Attack"));
    EXPECT_FALSE(rig.runtime->GetBool(trigger)) << "consumed by the transition that started";
}

// An exit time below 1 recurs on every cycle of a looping state; from 1 up it is passed once.
TEST(AnimatorRuntime, ExitTimeAcrossLoops) {
    struct Case {
        float exitTime;
        int openFromFrame; // the bool condition turns true before this frame
        int expectedFrame; // frame in which the transition starts, 0 for never (in 40 frames)
    };
    // Frames cover [(n-1)/8, n/8) of a 1 s looping state.
    const Case cases[] = {
        {0.5f, 1, 5},   // first crossing
        {0.5f, 6, 13},  // condition late: waits for 1.5
        {0.5f, 14, 21}, // and for 2.5
        {0.0f, 1, 1},   // exit time 0 passes at the very start
        {2.5f, 1, 21},  // absolute
        {2.5f, 22, 0},  // passed once only
        {1.0f, 1, 9},   // end of the first cycle
    };
    for (const Case& c : cases) {
        AnimatorControllerBuilder builder("ExitTime");
        builder.AddBool("Open");
        LayerBuilder layer = builder.AddLayer("Base Layer");
        StateBuilder loop = layer.AddState("Loop", Clip("Loop"));
        StateBuilder done = layer.AddState("Done", Clip("Done"));
        // The fade is longer than a step, so IsInTransition still reports it after the update that
        // started it. A duration of 0 would be finished by then and go unnoticed.
        loop.AddTransition(done).If("Open").ExitTime(c.exitTime).Duration(0.5f);
        Rig rig(builder.Build());
        int started = 0;
        for (int frame = 1; frame <= 40 && started == 0; ++frame) {
            // Set ahead of the update, so the condition already counts in that same frame.
            if (frame == c.openFromFrame)
                rig.runtime->SetBool(StringToHash("Open"), true);
            rig.runtime->Update(k_Dt);
            if (rig.runtime->IsInTransition(0))
                started = frame;
        }
        EXPECT_EQ(started, c.expectedFrame)
            << "exit time " << c.exitTime << ", open from frame " << c.openFromFrame;
    }
}

TEST(AnimatorRuntime, AnyStateInterruptsARunningTransition) {
    AnimatorControllerBuilder builder("Interrupt");
    builder.AddTrigger("Combo").AddTrigger("Hurt").AddBool("Falling");
    LayerBuilder layer = builder.AddLayer("Base Layer");
    StateBuilder idle = layer.AddState("Idle", Clip("Idle"));
    StateBuilder combo = layer.AddState("Combo", Clip("Combo"));
    StateBuilder hurt = layer.AddState("Hurt", Clip("Hurt")).Tag("BlockInput");
    StateBuilder fall = layer.AddState("Fall", Clip("Fall"));
    // Long enough to be still running when Hurt is triggered one step later.
    idle.AddTransition(combo).If("Combo").Duration(1.0f);
    layer.AddAnyStateTransition(hurt).If("Hurt").Duration(2 * k_Dt);
    // The bool stays true after the transition. Without the ban on self transitions it would
    // restart Fall in update after update.
    layer.AddAnyStateTransition(fall).If("Falling").Duration(2 * k_Dt).CanTransitionToSelf(false);
    Rig rig(builder.Build());
    rig.trace.traceMoves = false;
    rig.Step();
    rig.runtime->SetTrigger(StringToHash("Combo"));
    EXPECT_EQ(rig.Step(), (Lines{"enter Combo", "update Idle", "update Combo"}));

    rig.runtime->SetTrigger(StringToHash("Hurt"));
    // The interruption replaces the destination: Combo exits at once, Hurt takes its place, and
    // Idle remains the source and keeps updating until the new fade is over.
    EXPECT_EQ(rig.Step(), (Lines{"exit Combo", "enter Hurt", "update Idle", "update Hurt"}));
    EXPECT_TRUE(rig.runtime->GetNextStateInfo(0).IsTag("BlockInput"));
    EXPECT_TRUE(rig.runtime->GetTransitionInfo(0).anyState);
    EXPECT_EQ(rig.Step(), (Lines{"exit Idle", "update Hurt"}));

    // A bool any-state transition that may not go to itself fires once, also while its own
    // transition runs.
    rig.runtime->SetBool(StringToHash("Falling"), true);
    EXPECT_EQ(rig.Step(), (Lines{"enter Fall", "update Hurt", "update Fall"}));
    EXPECT_EQ(rig.Step(), (Lines{"exit Hurt", "update Fall"}));
    EXPECT_EQ(rig.Step(), (Lines{"update Fall"}));
}

TEST(AnimatorRuntime, EventsCrossedInOneLongUpdateArriveInOrder) {
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true);
    // Added in reverse order on purpose; delivery follows time and not the order of adding.
    walk->AddEvent(0.7f, "Right").AddEvent(0.2f, "Left");
    auto wave = std::make_shared<AnimationClip>("Wave", 2.0f, false);
    wave->AddEvent(0.5f, "Wave").AddEvent(1.0f, "WaveEnd");
    AnimatorControllerBuilder builder("Events");
    builder.AddTrigger("Wave");
    LayerBuilder layer = builder.AddLayer("Base Layer");
    StateBuilder sw = layer.AddState("Walk", walk);
    StateBuilder sv = layer.AddState("Wave", wave);
    // Four seconds keep the transition running through the 2 s update and the short one after it.
    sw.AddTransition(sv).If("Wave").Duration(4);
    Rig rig(builder.Build());
    rig.trace.traceMoves = false;

    // Two and a half cycles in one update. Reported times go on counting across cycles, so 1.2 is
    // Left in the second cycle, and 2.7 has not been reached.
    rig.runtime->Update(2.5f);
    EXPECT_EQ(rig.trace.Take(),
              (Lines{"enter Walk", "update Walk", "event Left at 0.2", "event Right at 0.7",
                     "event Left at 1.2", "event Right at 1.7", "event Left at 2.2"}));

    // Both states of a transition fire, merged by when in the update they were crossed:
    // Walk runs [2.5, 4.5), Wave (2 s long) runs [0, 1).
    rig.runtime->SetTrigger(StringToHash("Wave"));
    rig.runtime->Update(2.0f);
    // By seconds into the update: Right at 0.2, Left at 0.7, Wave at 1.0 (0.5 of 2 s), Right at
    // 1.2, Left at 1.7. Sorting by normalised time would wrongly put Wave first. WaveEnd sits
    // exactly on the open end of the range and is left to the next update.
    EXPECT_EQ(rig.trace.Take(),
              (Lines{"enter Wave", "update Walk", "update Wave", "event Right at 2.7",
                     "event Left at 3.2", "event Wave at 0.5", "event Right at 3.7",
                     "event Left at 4.2"}));

    // The end event of a clip that does not loop fires once.
    rig.runtime->Update(0.1f);
    EXPECT_EQ(rig.trace.Take(), (Lines{"update Walk", "update Wave", "event WaveEnd at 1"}));
    // This update takes the 4 s fade past its end, so Walk exits while Wave, already finished,
    // stays silent.
    rig.runtime->Update(3.0f);
    Lines after = rig.trace.Take();
    EXPECT_EQ(after.front(), "exit Walk");
    EXPECT_EQ(std::count(after.begin(), after.end(), "event WaveEnd at 1"), 0);
}

TEST(AnimatorRuntime, HugeUpdateDeliversOnlyTheLastCycles) {
    auto loop = std::make_shared<AnimationClip>("Loop", 0.01f, true);
    loop->AddEvent(0.5f, "Tick");
    AnimatorControllerBuilder builder("Huge");
    builder.AddLayer("Base Layer").AddState("Loop", loop);
    Rig rig(builder.Build());
    rig.trace.traceMoves = false;
    // A million seconds of a 0.01 s loop is a hundred million cycles, each with an event. The
    // runtime has to cap what it delivers, or this call would flood the callbacks.
    rig.runtime->Update(1.0e6f);
    Lines lines = rig.trace.Take();
    // Searching backwards from position 0 can match just at the start of the line, so this is a
    // prefix test that skips the enter and update lines.
    auto events = std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("event", 0) == 0; });
    EXPECT_GE(events, 1);
    EXPECT_LE(events, AnimationClip::k_MaxEventCycles + 1);
}

// Play and CrossFade asked for from a callback wait until the update is over; from outside
// they act at once. A Play of the current state with the default time keeps it playing.
TEST(AnimatorRuntime, PlayAndCrossFade) {
    AnimatorControllerBuilder builder("Play");
    builder.AddTrigger("Go");
    LayerBuilder layer = builder.AddLayer("Base Layer");
    StateBuilder a = layer.AddState("A", Clip("A"));
    StateBuilder b = layer.AddState("B", Clip("B", 2.0f));
    layer.AddState("C", Clip("C"));
    a.AddTransition(b).If("Go").Duration(1.0f);

    // Records the enter as usual, then asks for C from inside the callback, while the update that
    // entered B is still running.
    struct Redirect : RuntimeTrace {
        void OnStateEnter(int layer, int state, const AnimatorStateInfo& info) override {
            RuntimeTrace::OnStateEnter(layer, state, info);
            if (info.IsName("B"))
                runtime->Play(StringToHash("C"), 0, 0.5f);
        }
    } trace;
    trace.traceMoves = false;
    AnimatorRuntime runtime(builder.Build(), &trace);
    trace.runtime = &runtime;

    runtime.Play(StringToHash("A"), 0, 0.25f); // before the first update: nothing to exit
    EXPECT_EQ(trace.Take(), (Lines{"enter A"}));
    EXPECT_FLOAT_EQ(runtime.GetCurrentStateInfo(0).normalizedTime, 0.25f);
    runtime.Update(k_Dt);
    EXPECT_EQ(trace.Take(), (Lines{"update A"}));

    runtime.Play(StringToHash("A"));
    EXPECT_EQ(trace.Take(), Lines{});
    // The position is 0.25 from the first Play plus one step of 0.125; a restart would have put it
    // back to 0.
    EXPECT_FLOAT_EQ(runtime.GetCurrentStateInfo(0).normalizedTime, 0.375f);

    runtime.SetTrigger(StringToHash("Go"));
    runtime.Update(k_Dt);
    // The request made in "enter B" takes effect after both updates have been reported. It ends
    // the running fade, so destination and source both exit before C is entered.
    EXPECT_EQ(trace.Take(),
              (Lines{"enter B", "update A", "update B", "exit B", "exit A", "enter C"}));
    EXPECT_FALSE(runtime.IsInTransition(0));
    // C starts at the requested offset and has not advanced, since the update's time step was
    // applied before the Play.
    EXPECT_FLOAT_EQ(runtime.GetCurrentStateInfo(0).normalizedTime, 0.5f);

    // Unlike Play, this keeps C as the source: A is entered at once as the next state, and C exits
    // two steps later, when the 0.25 s are over.
    runtime.CrossFadeInFixedTime(StringToHash("A"), 0.25f, 0, 0.5f);
    EXPECT_EQ(trace.Take(), (Lines{"enter A"}));
    EXPECT_TRUE(runtime.IsInTransition(0));
    EXPECT_FLOAT_EQ(runtime.GetNextStateInfo(0).normalizedTime, 0.5f);
    runtime.Update(k_Dt);
    runtime.Update(k_Dt);
    EXPECT_EQ(trace.Take(), (Lines{"update C", "update A", "exit C", "update A"}));

    runtime.Play(StringToHash("Nowhere"));
    EXPECT_TRUE(runtime.GetCurrentStateInfo(0).IsName("A")) << "unknown state ignored";
}

TEST(AnimatorRuntime, SpeedZeroFreezesTimeButCallbacksRun) {
    auto clip = std::make_shared<AnimationClip>("Walk", 1.0f, true);
    clip->AddEvent(0.1f, "Step").SetRootMotion({0, 0, 1}, 0);
    AnimatorControllerBuilder builder("Speed");
    LayerBuilder layer = builder.AddLayer("Base Layer");
    StateBuilder walk = layer.AddState("Walk", clip).Speed(2);
    StateBuilder stop = layer.AddState("Stop", Clip("Stop"));
    walk.AddTransition(stop).ExitTime(0.5f).Duration(0);
    Rig rig(builder.Build());
    rig.runtime->SetSpeed(0);
    // The first step also carries the enter line; these three are discarded so that the fourth
    // shows the steady state.
    for (int i = 0; i < 3; ++i)
        rig.Step();
    // Update and move callbacks still arrive at speed 0, but with no time passing neither the
    // event at 0.1 nor the exit at 0.5 is crossed.
    EXPECT_EQ(rig.Step(), (Lines{"update Walk", "move"}));
    EXPECT_EQ(rig.runtime->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(rig.runtime->deltaPosition(), Vector3::zero());

    rig.runtime->SetSpeed(1);
    EXPECT_EQ(rig.Step(), (Lines{"update Walk", "event Step at 0.1", "move"}));
    // Runtime speed 1 times state speed 2 turns a 0.125 s step into 0.25 of the clip, past the
    // event and short of the exit time.
    EXPECT_FLOAT_EQ(rig.runtime->GetCurrentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(rig.runtime->deltaPosition().z, 0.25f) << "clip seconds at speed 2";
}

TEST(AnimatorRuntime, SameInputsGiveTheSameTrace) {
    // Builds clips, controller, runtime and random sequence anew in each call, so two runs have
    // just their inputs in common.
    auto run = [] {
        auto walk = std::make_shared<AnimationClip>("Walk", 0.8f, true);
        walk->AddEvent(0.5f, "Step").SetRootMotion({0, 0, 1.5f}, 10);
        auto run = std::make_shared<AnimationClip>("Run", 0.6f, true);
        run->AddEvent(0.4f, "Step").SetRootMotion({0, 0, 5}, -20);
        AnimatorControllerBuilder builder("Determinism");
        builder.AddFloat("Speed").AddTrigger("Jump");
        LayerBuilder layer = builder.AddLayer("Base Layer");
        StateBuilder move = layer.AddState("Move", Motion::Blend1D("Speed", {{walk, 0}, {run, 1}}));
        StateBuilder jump = layer.AddState("Jump", Clip("Jump", 0.5f, false));
        move.AddTransition(jump).If("Jump").Duration(0.1f);
        jump.AddTransition(move).ExitTime(0.9f).Duration(0.1f);
        Rig rig(builder.Build());
        std::uint32_t seed = 12345;
        // A linear congruential generator on unsigned arithmetic, which wraps in a defined way and
        // gives the same numbers on any platform. The shift drops the low bits, which repeat
        // quickly in such generators.
        auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
        Lines all;
        for (int frame = 0; frame < 200; ++frame) {
            rig.runtime->SetFloat(StringToHash("Speed"), float(next() % 100) / 100.0f);
            if (next() % 17 == 0)
                rig.runtime->SetTrigger(StringToHash("Jump"));
            // Steps vary from 0.010 to 0.039 s, so events and transitions fall at changing places
            // within an update.
            float dt = 0.01f + float(next() % 30) / 1000.0f;
            for (auto& line : rig.Step(dt))
                all.push_back(line);
            Vector3 d = rig.runtime->deltaPosition();
            // Root motion is added as text, so a difference in the deltas shows up even where the
            // callbacks agree.
            all.push_back(AnimationTest::Number(d.x) + "," + AnimationTest::Number(d.z));
        }
        return all;
    };
    Lines first = run();
    // Makes sure the random input really caused several jumps; two traces without transitions
    // would agree too easily.
    EXPECT_GT(std::count(first.begin(), first.end(), "enter Jump"), 3);
    EXPECT_EQ(first, run());
}
