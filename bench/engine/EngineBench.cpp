// Engine core costs: frame dispatch against a plain virtual loop, routine resumes, Ref
// resolution and event raises.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {
constexpr int k_Count = 10'000;

// Runs the timed loop and records allocations per iteration as a counter.
template <class Fn> void TimedLoop(benchmark::State& state, Fn&& body) {
    uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        body();
    state.counters["allocs/iter"] = double(Bench::AllocationCount() - before) /
                                    double(std::max<int64_t>(1, state.iterations()));
}

// The plain baseline's interface. The engine's tickers implement it too, so a plain loop can
// call the very same function on the very same objects.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
    virtual int calls() const = 0; // Update calls so far
};

// Two kinds, each filling half of every list: with one kind the compiler would prove the call
// target and inline it, and the baseline would no longer be a virtual call; halves (not
// alternation) keep the call target predictable, as a scene's many components of one kind are.
struct Ticker : Component, PlainBase {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    int calls() const override { return ticks; }
};
struct OtherTicker : Component, PlainBase {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(ticks += 2); }
    int calls() const override { return ticks / 2; }
};

int64_t CallsSoFar(const std::vector<PlainBase*>& items) {
    int64_t calls = 0;
    for (const PlainBase* item : items)
        calls += item->calls();
    return calls;
}
// Both sides of a pair report how many Update calls one iteration made: the same work.
void ReportCalls(benchmark::State& state, const std::vector<PlainBase*>& items, int64_t before) {
    state.counters["updates/iter"] =
        double(CallsSoFar(items) - before) / double(std::max<int64_t>(1, state.iterations()));
}

PlainBase& MakeTicker(int i) {
    SceneObject& o = CreateObject("T");
    if (i >= k_Count / 2)
        return o.AddComponent<OtherTicker>();
    return o.AddComponent<Ticker>();
}

struct PlainTicker : PlainBase {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    int calls() const override { return ticks; }
};
struct OtherPlainTicker : PlainBase {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(ticks += 2); }
    int calls() const override { return ticks / 2; }
};

// The baseline: a virtual function called over a vector of compact objects, no engine.
void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < k_Count; ++i)
        items.push_back(i >= k_Count / 2 ? std::unique_ptr<PlainBase>(new OtherPlainTicker)
                                         : std::unique_ptr<PlainBase>(new PlainTicker));
    for (auto _ : state)
        for (auto& item : items)
            item->Update();
    state.SetItemsProcessed(state.iterations() * k_Count);
}
BENCHMARK(BM_PlainVirtualLoop);

// The frame-dispatch pair. The baseline: one plain virtual loop over the engine's own
// components, so the difference to a frame is the engine's dispatch alone (the walks, the
// liveness check and the frame's fixed part).
void BM_PlainLoopOverEngineComponents(benchmark::State& state) {
    Testing::TestWorld tw;
    std::vector<PlainBase*> items;
    for (int i = 0; i < k_Count; ++i)
        items.push_back(&MakeTicker(i));
    for (auto _ : state)
        for (PlainBase* item : items)
            item->Update();
    ReportCalls(state, items, 0);
    state.SetItemsProcessed(state.iterations() * k_Count);
}
BENCHMARK(BM_PlainLoopOverEngineComponents);

// A whole frame over the same components, which override only Update: every walk of the
// frame (FixedUpdate, Update, LateUpdate) runs, but only the Update walk holds them. No fixed
// step, no routines, nothing to destroy. Reported per component per frame.
void BM_FrameDispatch(benchmark::State& state) {
    Testing::TestWorld tw;
    std::vector<PlainBase*> items;
    for (int i = 0; i < k_Count; ++i)
        items.push_back(&MakeTicker(i));
    tw.StepFrames(2);
    Time::SetTimeScale(0); // no fixed steps
    const int64_t before = CallsSoFar(items);
    TimedLoop(state, [&] { tw.world().Step(0.0f); });
    ReportCalls(state, items, before);
    state.SetItemsProcessed(state.iterations() * k_Count);
}
BENCHMARK(BM_FrameDispatch);

// What a frame costs with nothing in it: the fixed part of every Step.
void BM_EmptyFrame(benchmark::State& state) {
    Testing::TestWorld tw;
    Time::SetTimeScale(0);
    TimedLoop(state, [&] { tw.world().Step(0.0f); });
}
BENCHMARK(BM_EmptyFrame);

Routine EveryFrame() {
    for (;;)
        co_await NextFrame{};
}

void BM_RoutineResume(benchmark::State& state) {
    Testing::TestWorld tw;
    auto& host = CreateObject("Host").AddComponent<Ticker>();
    for (int i = 0; i < k_Count; ++i)
        host.StartRoutine(EveryFrame());
    Time::SetTimeScale(0);
    tw.StepFrames(2);
    TimedLoop(state, [&] { tw.world().Step(0.0f); });
    state.SetItemsProcessed(state.iterations() * k_Count);
}
BENCHMARK(BM_RoutineResume);

void BM_RefResolve(benchmark::State& state) {
    Testing::TestWorld tw;
    std::vector<Ref<Ticker>> refs;
    for (int i = 0; i < 1000; ++i)
        refs.emplace_back(CreateObject("T").AddComponent<Ticker>());
    for (auto _ : state)
        for (auto& r : refs)
            benchmark::DoNotOptimize(r.get());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RefResolve);

void BM_EventRaise100(benchmark::State& state) {
    Testing::TestWorld tw;
    Event<int> ev;
    std::vector<Event<int>::Subscription> subs;
    int sum = 0;
    for (int i = 0; i < 100; ++i)
        subs.push_back(ev.Subscribe([&sum](int v) { sum += v; }));
    TimedLoop(state, [&] { ev.Raise(1); });
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventRaise100);
} // namespace

BENCHMARK_MAIN();
