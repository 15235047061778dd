// One behaviour advancing N timers per frame: the time per timer must not grow with N, and a
// frame allocates nothing. The baseline walks the same timers the way a naive walk does
// (a snapshot copied every frame, a list search per entry to skip timers that left).

#include "bench/support/AllocationCounter.h"
#include "core/TimedBehaviour.h"
#include "core/Timer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Core::Utilities::RepeatingTimer;
using Core::Utilities::TimedBehaviour;
using Core::Utilities::Timer;

constexpr float k_Frame = 1.0f / 60.0f;

struct Clock : TimedBehaviour {
    using TimedBehaviour::StartTimer;
    void Walk() { Update(); }
};

// Repeating timers of spread durations, so some fire on every frame.
std::vector<std::unique_ptr<RepeatingTimer>> MakeTimers(int n, int& fired) {
    std::vector<std::unique_ptr<RepeatingTimer>> timers;
    for (int i = 0; i < n; ++i)
        timers.push_back(
            std::make_unique<RepeatingTimer>(0.05f + 0.01f * float(i % 50), [&fired] { ++fired; }));
    return timers;
}

void Report(benchmark::State& state, int n, uint64_t allocations, int fired) {
    state.counters["per_timer"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["fired/frame"] = double(fired) / double(state.iterations());
}

void BM_TimedBehaviourWalk(benchmark::State& state) {
    const int n = int(state.range(0));
    Engine::World world;
    world.Step(k_Frame);
    int fired = 0;
    auto timers = MakeTimers(n, fired);
    Clock& clock = Engine::CreateObject("Clock").AddComponent<Clock>();
    for (auto& t : timers)
        clock.StartTimer(*t);
    clock.Walk(); // warm-up
    fired = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        clock.Walk();
    Report(state, n, Bench::AllocationCount() - before, fired);
}

// The naive walk over the same timers: the same ticks, the same callbacks.
void BM_NaiveWalkBaseline(benchmark::State& state) {
    const int n = int(state.range(0));
    int fired = 0;
    auto timers = MakeTimers(n, fired);
    std::vector<Timer*> active;
    for (auto& t : timers)
        active.push_back(t.get());
    fired = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        std::vector<Timer*> walk = active;
        for (size_t i = walk.size(); i-- > 0;) {
            if (std::find(active.begin(), active.end(), walk[i]) == active.end())
                continue;
            if (walk[i]->Tick(k_Frame))
                std::erase(active, walk[i]);
        }
    }
    Report(state, n, Bench::AllocationCount() - before, fired);
}

} // namespace

BENCHMARK(BM_TimedBehaviourWalk)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NaiveWalkBaseline)->Arg(100)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
