// 1,000 animators, 8 states on each of two layers, stepped once per frame with parameters
// changing so transitions, events and root motion all happen. Reports time per frame and the
// heap allocations per frame once warmed up (should be 0). One iteration is one frame.

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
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
    attack->AddEvent(0.25f, "MeleeAttackStart").AddEvent(0.55f, "MeleeAttackEnd");

    AnimatorControllerBuilder b("Bench");
    b.AddFloat("ForwardSpeed").AddFloat("FootFall").AddBool("Grounded", true);
    b.AddTrigger("Attack").AddTrigger("Hurt").AddInt("Mode").AddTrigger("Wave");
    LayerBuilder base = b.AddLayer("Base Layer");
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
    loco.AddTransition(air).IfNot("Grounded").Duration(0.1f);
    air.AddTransition(land).If("Grounded").Duration(0.05f);
    land.AddTransition(loco).ExitTime(0.9f).Duration(0.1f);
    loco.AddTransition(combo).If("Attack").Duration(0.1f);
    combo.AddTransition(loco).ExitTime(0.9f).Duration(0.2f);
    hurt.AddTransition(loco).ExitTime(0.9f).Duration(0.1f);
    loco.AddTransition(fidget).Equals("Mode", 1).Duration(0.2f);
    fidget.AddTransition(loco).ExitTime(0.95f).Duration(0.2f);
    loco.AddTransition(turn).Equals("Mode", 2).Duration(0.1f);
    turn.AddTransition(loco).ExitTime(0.9f).Duration(0.1f);
    loco.AddTransition(stun).Equals("Mode", 3).Duration(0.1f);
    stun.AddTransition(loco).ExitTime(0.9f).Duration(0.1f);
    base.AddAnyStateTransition(hurt).If("Hurt").Duration(0.1f).CanTransitionToSelf(false);

    LayerBuilder upper = b.AddLayer("Upper", 0.5f);
    std::vector<StateBuilder> states;
    for (const char* name : {"Rest", "Wave", "Point", "Hold", "Drop", "Lift", "Shrug", "Nod"})
        states.push_back(upper.AddState(name, clip(name, 0.8f, false, 0)));
    for (size_t i = 1; i < states.size(); ++i) {
        states[0].AddTransition(states[i]).If("Wave").Equals("Mode", int(i % 4)).Duration(0.1f);
        states[i].AddTransition(states[0]).ExitTime(1.0f).Duration(0.1f);
    }
    return b.Build();
}

struct CountingListener final : AnimatorRuntimeListener {
    long callbacks = 0;
    void OnStateEnter(int, int, const AnimatorStateInfo&) override { ++callbacks; }
    void OnStateUpdate(int, int, const AnimatorStateInfo&) override { ++callbacks; }
    void OnStateExit(int, int, const AnimatorStateInfo&) override { ++callbacks; }
    void OnAnimationEvent(const AnimationEvent&, const AnimatorStateInfo&, int) override {
        ++callbacks;
    }
    void OnRootMotion(Vector3, Quaternion) override { ++callbacks; }
};

void BM_ThousandAnimatorsPerFrame(benchmark::State& state) {
    constexpr int k_Count = 1000;
    constexpr float k_Dt = 1.0f / 60.0f;
    AnimatorControllerPtr controller = MakeController();
    CountingListener listener;
    std::vector<std::unique_ptr<AnimatorRuntime>> animators;
    for (int i = 0; i < k_Count; ++i)
        animators.push_back(std::make_unique<AnimatorRuntime>(controller, &listener));
    const int speed = StringToHash("ForwardSpeed"), grounded = StringToHash("Grounded"),
              attack = StringToHash("Attack"), hurt = StringToHash("Hurt"),
              mode = StringToHash("Mode"), wave = StringToHash("Wave");
    long frame = 0;
    auto step = [&] {
        ++frame;
        for (int i = 0; i < k_Count; ++i) {
            AnimatorRuntime& a = *animators[size_t(i)];
            long f = frame + i * 7;
            a.SetFloat(speed, float(f % 240) / 30.0f);
            a.SetBool(grounded, f % 180 < 150);
            a.SetInteger(mode, int(f / 90 % 4));
            if (f % 97 == 0)
                a.SetTrigger(attack);
            if (f % 311 == 0)
                a.SetTrigger(hurt);
            if (f % 53 == 0)
                a.SetTrigger(wave);
            a.Update(k_Dt);
        }
    };
    for (int i = 0; i < 600; ++i) // warm-up: every path taken, buffers at their size
        step();
    long allocationsBefore = Bench::AllocationCount();
    long callbacksBefore = listener.callbacks;
    for (auto _ : state)
        step();
    double frames = double(state.iterations());
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - allocationsBefore) / frames;
    state.counters["callbacks/frame"] = double(listener.callbacks - callbacksBefore) / frames;
}
BENCHMARK(BM_ThousandAnimatorsPerFrame)->Unit(benchmark::kMicrosecond);

struct CountingBehaviour final : StateMachineBehaviour {
    using StateMachineBehaviour::OnStateUpdate;
    long* updates;
    explicit CountingBehaviour(long* u) : updates(u) {}
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++*updates; }
};

// The same load through Animator components in a world: behaviour dispatch, event handlers,
// root motion applied to transforms, and World::Step around it.
void BM_ThousandAnimatorComponentsPerWorldStep(benchmark::State& state) {
    constexpr int k_Count = 1000;
    Log::SetStderrEnabled(false);
    World world;
    long updates = 0, steps = 0;
    AnimatorControllerBuilder b("Components");
    b.AddFloat("ForwardSpeed").AddTrigger("Attack");
    LayerBuilder base = b.AddLayer("Base Layer");
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true);
    walk->SetRootMotion({0, 0, 2}, 15).AddEvent(0.1f, "PlayStep").AddEvent(0.6f, "PlayStep");
    auto swing = std::make_shared<AnimationClip>("Swing", 0.5f, false);
    swing->AddEvent(0.3f, "PlayStep");
    std::vector<StateBuilder> states;
    for (int i = 0; i < 8; ++i)
        states.push_back(base.AddState("S" + std::to_string(i), i % 2 ? swing : walk)
                             .AddBehaviour<CountingBehaviour>(&updates));
    for (int i = 0; i < 8; ++i)
        states[size_t(i)].AddTransition(states[size_t((i + 1) % 8)]).If("Attack").Duration(0.1f);
    LayerBuilder upper = b.AddLayer("Upper", 0.5f);
    for (int i = 0; i < 8; ++i)
        upper.AddState("U" + std::to_string(i), walk);
    AnimatorControllerPtr controller = b.Build();
    std::vector<Animator*> animators;
    struct StepCounter final : Component {};
    for (int i = 0; i < k_Count; ++i) {
        SceneObject& o = world.CreateObject("A" + std::to_string(i));
        Animator& a = o.AddComponent<Animator>(controller);
        auto& owner = o.AddComponent<StepCounter>();
        a.AddEventHandler(owner, "PlayStep", [&steps](const AnimationEvent&) { ++steps; });
        animators.push_back(&a);
    }
    long frame = 0;
    auto step = [&] {
        ++frame;
        for (int i = 0; i < k_Count; ++i)
            if ((frame + i) % 45 == 0)
                animators[size_t(i)]->SetTrigger("Attack");
        world.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 300; ++i)
        step();
    long allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
        step();
    state.counters["allocs/frame"] =
        double(Bench::AllocationCount() - allocationsBefore) / double(state.iterations());
    benchmark::DoNotOptimize(updates + steps);
}
BENCHMARK(BM_ThousandAnimatorComponentsPerWorldStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
