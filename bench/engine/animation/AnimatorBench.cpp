// 1,000 animators, 8 states on each of two layers, stepped once per frame with parameters
// changing so transitions, events and root motion all happen. Two sides run the same controller
// under the same parameter changes: the runtime alone (a listener counting callbacks) and
// Animator components in a world (behaviours, event handlers, root motion applied to transforms,
// World::Step around it), so the difference is what the components add. Both count the
// animation events over the same frames, and the benchmark fails unless the counts agree.
// Reports time per frame and heap allocations per frame once warmed up (should be 0). One
// iteration is one frame.

#include "bench/support/AllocationCounter.h"
#include "bench/support/Table.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

/// Counts behaviour updates; the runtime alone never calls behaviours, the component does.
struct CountingBehaviour final : StateMachineBehaviour {
    using StateMachineBehaviour::OnStateUpdate;
    // Not owned. A behaviour keeps this address for as long as its controller lives, so the
    // counter behind it has to outlive the controller.
    long* updates;
    explicit CountingBehaviour(long* u) : updates(u) {}
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++*updates; }
};

// Shared by the behaviours of every controller built here and never reset, so a reader takes the
// difference between two readings.
long g_behaviourUpdates = 0;

// Builds a new controller on each call, so the two sides share no controller object. The parameter
// names added here must match the ones Driver hashes, and the event names must match k_EventNames.
AnimatorControllerPtr MakeController() {
    auto clip = [](const char* name, float length, bool loop, float speed) {
        auto c = std::make_shared<AnimationClip>(name, length, loop);
        c->SetRootMotion({0, 0, speed}, speed * 3);
        return c;
    };
    auto walk = clip("Walk", 1.0f, true, 2);
    walk->AddEvent(0.1f, "PlayStep", 0).AddEvent(0.6f, "PlayStep", 1);
    walk->AddCurve("FootFall", {{0, 0}, {0.1f, 1}, {0.3f, 0}, {0.6f, 1}, {0.8f, 0}});
    auto run = clip("Run", 0.7f, true, 8);
    run->AddEvent(0.2f, "PlayStep", 0).AddEvent(0.7f, "PlayStep", 1);
    auto attack = clip("Attack", 0.8f, false, 1);
    // Runtimes counts any event that fires, but Components counts only names it has a handler for.
    // An event name added here and not to k_EventNames would make the two totals differ as soon as
    // it fires.
    attack->AddEvent(0.25f, "MeleeAttackStart").AddEvent(0.55f, "MeleeAttackEnd");

    AnimatorControllerBuilder b("Bench");
    b.AddFloat("ForwardSpeed").AddFloat("FootFall").AddBool("Grounded", true);
    b.AddTrigger("Attack").AddTrigger("Hurt").AddInt("Mode").AddTrigger("Wave");
    LayerBuilder base = b.AddLayer("Base Layer");
    // Driver's speed runs from 0 to just under 8, so it sweeps the whole span of the blend. At f %
    // 240 = 150 it is 5, between walk's 2 and run's 8.
    StateBuilder loco = base.AddState(
        "Locomotion",
        Motion::Blend1D("ForwardSpeed", {{clip("Idle", 2, true, 0), 0}, {walk, 2}, {run, 8}}));
    StateBuilder air = base.AddState("Airborne", clip("Air", 0.5f, true, 3));
    StateBuilder land = base.AddState("Landing", clip("Land", 0.3f, false, 1));
    StateBuilder combo = base.AddState("Attack", attack);
    StateBuilder hurt = base.AddState("Hurt", clip("Hurt", 0.5f, false, -1)).Tag("BlockInput");
    StateBuilder fidget = base.AddState("Fidget", clip("Fidget", 1.5f, false, 0));
    StateBuilder turn = base.AddState("Turn", clip("Turn", 0.6f, false, 0));
    StateBuilder stun = base.AddState("Stun", clip("Stun", 0.4f, false, 0));
    for (StateBuilder* state : {&loco, &air, &land, &combo, &hurt, &fidget, &turn, &stun})
        state->AddBehaviour<CountingBehaviour>(&g_behaviourUpdates);
    loco.AddTransition(air).IfNot("Grounded").Duration(0.1f);
    air.AddTransition(land).If("Grounded").Duration(0.05f);
    land.AddTransition(loco).ExitTime(0.9f).Duration(0.1f);
    loco.AddTransition(combo).If("Attack").Duration(0.1f);
    combo.AddTransition(loco).ExitTime(0.9f).Duration(0.2f);
    hurt.AddTransition(loco).ExitTime(0.9f).Duration(0.1f);
    // Mode 1, 2 and 3 each lead to a state of their own, and 0 to none. Driver holds a mode for 90
    // frames, so the condition can still be true when Locomotion is entered again.
    loco.AddTransition(fidget).Equals("Mode", 1).Duration(0.2f);
    fidget.AddTransition(loco).ExitTime(0.95f).Duration(0.2f);
    loco.AddTransition(turn).Equals("Mode", 2).Duration(0.1f);
    turn.AddTransition(loco).ExitTime(0.9f).Duration(0.1f);
    loco.AddTransition(stun).Equals("Mode", 3).Duration(0.1f);
    stun.AddTransition(loco).ExitTime(0.9f).Duration(0.1f);
    // Hurt can interrupt any state of this layer, but a second Hurt trigger does not restart the
    // state while it is already playing.
    base.AddAnyStateTransition(hurt).If("Hurt").Duration(0.1f).CanTransitionToSelf(false);

    LayerBuilder upper = b.AddLayer("Upper", 0.5f);
    std::vector<StateBuilder> states;
    for (const char* name : {"Rest", "Wave", "Point", "Hold", "Drop", "Lift", "Shrug", "Nod"})
        states.push_back(upper.AddState(name, clip(name, 0.8f, false, 0)));
    // Rest is the hub: each other state is entered from it and returns to it. With i % 4 a mode
    // can fit two states: 1 fits Wave and Lift, 2 Point and Shrug, 3 Hold and Nod, while 0 fits
    // Drop alone.
    for (size_t i = 1; i < states.size(); ++i) {
        states[0].AddTransition(states[i]).If("Wave").Equals("Mode", int(i % 4)).Duration(0.1f);
        states[i].AddTransition(states[0]).ExitTime(1.0f).Duration(0.1f);
    }
    for (StateBuilder& state : states)
        state.AddBehaviour<CountingBehaviour>(&g_behaviourUpdates);
    return b.Build();
}

constexpr int k_Count = 1000;
constexpr float k_Dt = 1.0f / 60.0f;
// Ten seconds at k_Dt. The event comparison in AnimatorBench runs for the same number of frames.
constexpr int k_WarmUp = 600; // every path taken, buffers at their size
constexpr const char* k_EventNames[] = {"PlayStep", "MeleeAttackStart", "MeleeAttackEnd"};

/// The parameter changes of one frame, the same for an AnimatorRuntime and an Animator.
struct Driver {
    // Hashed once per Driver, so the measured frames set parameters by number and do no string
    // work.
    const int speed = StringToHash("ForwardSpeed"), grounded = StringToHash("Grounded"),
              attack = StringToHash("Attack"), hurt = StringToHash("Hurt"),
              mode = StringToHash("Mode"), wave = StringToHash("Wave");
    // The values depend only on frame and i, so two sides at the same frame number get identical
    // input.
    template <class A> void Drive(A& a, long frame, int i) const {
        // Each animator runs 7 frames ahead of the one before it, which spreads the transitions
        // over the frames. At frame 1, animator 10 has f = 71.
        const long f = frame + i * 7;
        a.SetFloat(speed, float(f % 240) / 30.0f);
        // Grounded for 150 frames, then airborne for 30, which is half a second.
        a.SetBool(grounded, f % 180 < 150);
        // Each mode lasts 90 frames and the cycle 360: f = 200 gives 200 / 90 = 2.
        a.SetInteger(mode, int(f / 90 % 4));
        // The trigger periods 97, 311 and 53 are primes that divide none of the cycles above, so
        // triggers keep meeting different modes and speeds.
        if (f % 97 == 0)
            a.SetTrigger(attack);
        if (f % 311 == 0)
            a.SetTrigger(hurt);
        if (f % 53 == 0)
            a.SetTrigger(wave);
    }
};

struct CountingListener final : AnimatorRuntimeListener {
    long callbacks = 0, events = 0;
    void OnStateEnter(int, int, const AnimatorStateInfo&) override { ++callbacks; }
    void OnStateUpdate(int, int, const AnimatorStateInfo&) override { ++callbacks; }
    void OnStateExit(int, int, const AnimatorStateInfo&) override { ++callbacks; }
    void OnAnimationEvent(const AnimationEvent&, const AnimatorStateInfo&, int) override {
        ++callbacks;
        ++events;
    }
    void OnRootMotion(Vector3, Quaternion) override { ++callbacks; }
};

/// The runtime alone.
struct Runtimes {
    AnimatorControllerPtr controller = MakeController();
    // One listener serves all the runtimes, which are given its address. It is declared before
    // them, so it is destroyed after them.
    CountingListener listener;
    std::vector<std::unique_ptr<AnimatorRuntime>> animators;
    Driver driver;
    long frame = 0;
    Runtimes() {
        for (int i = 0; i < k_Count; ++i)
            animators.push_back(std::make_unique<AnimatorRuntime>(controller, &listener));
    }
    void Step() {
        // Counted up before driving, so the first frame is 1. Components does the same, and the
        // two must stay in step for their event totals to be comparable.
        ++frame;
        for (int i = 0; i < k_Count; ++i) {
            AnimatorRuntime& a = *animators[size_t(i)];
            driver.Drive(a, frame, i);
            a.Update(k_Dt);
        }
    }
    long events() const { return listener.events; }
};

/// The same controller through Animator components in a world.
struct Components {
    struct EventOwner final : Component {};
    World world;
    std::vector<Animator*> animators;
    Driver driver;
    long frame = 0, handled = 0;
    Components() {
        Log::SetStderrEnabled(false);
        AnimatorControllerPtr controller = MakeController();
        for (int i = 0; i < k_Count; ++i) {
            SceneObject& o = world.CreateObject("Animator");
            Animator& a = o.AddComponent<Animator>(controller);
            auto& owner = o.AddComponent<EventOwner>();
            // The handlers capture this, so a Components object must stay where it was built.
            for (const char* name : k_EventNames)
                a.AddEventHandler(owner, name, [this](const AnimationEvent&) { ++handled; });
            animators.push_back(&a);
        }
    }
    void Step() {
        ++frame;
        for (int i = 0; i < k_Count; ++i)
            driver.Drive(*animators[size_t(i)], frame, i);
        // One step advances all the animators, so every parameter has to be set before it.
        world.Step(k_Dt);
    }
    long events() const { return handled; }
};

/// Runs one side; the pair's event totals over the warm-up are checked once per program.
template <class Side> void AnimatorBench(benchmark::State& state) {
    // A static in a template exists once per Side, so the comparison runs on the first call for
    // each Side. Later calls, such as those the library makes to settle its iteration count, reuse
    // the result.
    static const std::pair<long, long> counted = [] {
        Runtimes runtimes;
        Components components;
        for (int i = 0; i < k_WarmUp; ++i) {
            runtimes.Step();
            components.Step();
        }
        return std::pair{runtimes.events(), components.events()};
    }();
    if (counted.first != counted.second) {
        state.SkipWithError(("animation events differ: runtime " + std::to_string(counted.first) +
                             ", components " + std::to_string(counted.second))
                                .c_str());
        // SkipWithError only marks the run as failed; the function has to leave by itself.
        return;
    }
    Side side;
    for (int i = 0; i < k_WarmUp; ++i)
        side.Step();
    // Read after the warm-up, because both totals already hold its counts, and the global one also
    // those of the comparison and of earlier calls.
    const long eventsBefore = side.events(), updatesBefore = g_behaviourUpdates;
    const uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
        side.Step();
    const double frames = double(state.iterations());
    // The right side of an assignment is evaluated first, so the allocation count is read before
    // the counter map makes its new entry.
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - allocationsBefore) / frames;
    state.counters["events/frame"] = double(side.events() - eventsBefore) / frames;
    state.counters["behaviour updates/frame"] = double(g_behaviourUpdates - updatesBefore) / frames;
}

void BM_ThousandAnimatorsPerFrame(benchmark::State& state) {
    AnimatorBench<Runtimes>(state);
}
// With a thousand animators, microseconds per frame read directly as nanoseconds per animator: 250
// us a frame is 250 ns each.
BENCHMARK(BM_ThousandAnimatorsPerFrame)->Unit(benchmark::kMicrosecond);

void BM_ThousandAnimatorComponentsPerWorldStep(benchmark::State& state) {
    AnimatorBench<Components>(state);
}
BENCHMARK(BM_ThousandAnimatorComponentsPerWorldStep)->Unit(benchmark::kMicrosecond);

// Initialised at program start, which declares the rows; the second is declared only if the first
// call returns true. The row names repeat the benchmark function names, so rename them together.
const bool k_Rows =
    Bench::DeclareRow(
        "BM_ThousandAnimatorComponentsPerWorldStep",
        {.what = "1,000 animators, components in a world (same controller)", .value = "cpu"}) &&
    Bench::DeclareRow(
        "BM_ThousandAnimatorsPerFrame",
        {.what = "1,000 animators, components in a world (same controller)", .baseline = true});

} // namespace

BENCHMARK_MAIN();
