// Pools hand out and take back every one of N items per iteration; the time per operation
// must not grow with N (no list search on Return or Contains).

#include "core/HostComponentPool.h"
#include "core/Pool.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Core::Utilities::HostComponentPool;
using Core::Utilities::Pool;

struct Item : Engine::Component {};

// Counts each Get and each Return as one operation.
template <class P> void GetAndReturnAll(benchmark::State& state, P& pool, int n) {
    std::vector<typename P::Item> out;
    out.reserve(size_t(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            out.push_back(pool.Get());
        for (const auto& item : out) // oldest first: the worst order for a list search
            pool.Return(item);
        out.clear();
    }
    // Seconds per operation (printed with an SI prefix: "40n" is 40 ns).
    state.counters["per_op"] =
        benchmark::Counter(double(state.iterations()) * 2 * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PoolGetReturn(benchmark::State& state) {
    const int n = int(state.range(0));
    int made = 0;
    Pool<int> pool([&] { return made++; }, n);
    GetAndReturnAll(state, pool, n);
}

void BM_HostComponentPoolGetReturn(benchmark::State& state) {
    const int n = int(state.range(0));
    Engine::World world;
    HostComponentPool<Item> pool(
        [] { return Engine::Ref<Item>(Engine::CreateObject("Item").AddComponent<Item>()); }, n);
    GetAndReturnAll(state, pool, n);
}

void BM_PoolContains(benchmark::State& state) {
    const int n = int(state.range(0));
    int made = 0;
    Pool<int> pool([&] { return made++; }, n);
    int probe = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pool.Contains(probe));
        probe = (probe + 7919) % (2 * n); // half members, half strangers
    }
}

} // namespace

BENCHMARK(BM_PoolGetReturn)->Arg(1000)->Arg(10000);
BENCHMARK(BM_HostComponentPoolGetReturn)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PoolContains)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
