// Engine core costs: frame dispatch against a plain virtual loop, routine resumes, Ref
// resolution and event raises.

#include "engine/Component.h"
#include "engine/Events.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"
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

struct Ticker : Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// The baseline: the same virtual function over a vector, no engine.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < k_Count; ++i)
        items.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state)
        for (auto& item : items)
            item->Update();
    state.SetItemsProcessed(state.iterations() * k_Count);
}
BENCHMARK(BM_PlainVirtualLoop);

// The same engine components, called straight from a vector: isolates the dispatch overhead
// from where the components happen to live in memory.
void BM_PlainLoopOverEngineComponents(benchmark::State& state) {
    Testing::TestWorld tw;
    std::vector<Component*> items;
    for (int i = 0; i < k_Count; ++i)
        items.push_back(&CreateObject("T").AddComponent<Ticker>());
    for (auto _ : state)
        for (Component* c : items)
            static_cast<Ticker*>(c)->Update();
    state.SetItemsProcessed(state.iterations() * k_Count);
}
BENCHMARK(BM_PlainLoopOverEngineComponents);

// Update dispatch only: a frame with no fixed step, no routines, nothing to destroy.
void BM_FrameDispatch(benchmark::State& state) {
    Testing::TestWorld tw;
    for (int i = 0; i < k_Count; ++i)
        CreateObject("T").AddComponent<Ticker>();
    tw.StepFrames(2);
    Time::SetTimeScale(0); // no fixed steps: Update and LateUpdate walks only
    TimedLoop(state, [&] { tw.world().Step(0.0f); });
    // Each frame walks the list twice (Update and LateUpdate); report per component per walk.
    state.SetItemsProcessed(state.iterations() * k_Count * 2);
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
