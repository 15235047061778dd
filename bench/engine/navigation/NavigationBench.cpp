// 1,000 agents cross a 64 x 64 field through one of two gaps in a wall; then the gap they use
// is carved shut (or both gaps, so every path turns partial) and every agent re-plans. Reports the
// navigation work per frame (tile rebuild + re-plans + steering) after the carve: the worst frame
// must stay under 4 ms. One iteration is one whole carve; the worst frame's spread over the
// repetitions is reported (min, median, p95, max), in wall time and in the thread's CPU time,
// and the table reads the CPU time's p95.

#include "engine/navigation/NavAgentSimulation.h"
#include "engine/navigation/NavigationMesh.h"

#include "bench/support/Table.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr int kAgents = 1000;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kTilesPerFrame = 1; // as NavigationSystem rebuilds by default

NavGeometry MakeField() {
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {32, 0.5f, 32}, Quaternion::identity(), NavAreas::kWalkable);
    // A wall along x = 0 with gaps at z = -16 and z = +16.
    const float segments[][2] = {{-32, -18}, {-14, 14}, {18, 32}};
    for (const auto& s : segments)
        g.AddBox({0, 1, (s[0] + s[1]) * 0.5f}, {0.5f, 1, (s[1] - s[0]) * 0.5f},
                 Quaternion::identity(), NavAreas::kNotWalkable);
    return g;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// CPU time of this thread: what a frame costs without the time the machine took the core away
/// (on a shared machine, one preemption makes a wall-clock worst frame of tens of ms).
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_ReplanAfterCarve(benchmark::State& state) {
    const int budget = static_cast<int>(state.range(0));
    const bool closeBoth = state.range(1) != 0;
    double worst = 0, worstCpu = 0, sum = 0, steady = 0, rebuild = 0;
    int framesToReplan = 0, frames = 0;
    for (auto _ : state) {
        NavigationMesh mesh;
        mesh.Build(MakeField());
        NavAgentSimulation sim(mesh);
        sim.SetReplanIterationsPerStep(budget);
        std::vector<NavAgentId> ids;
        for (int i = 0; i < kAgents; ++i) {
            const float x = -30.0f + (i % 25) * 1.1f, z = 2.0f + (i / 25) * 0.7f;
            ids.push_back(sim.AddAgent({x, 0, z}, 0, {}));
            sim.SetDestination(ids.back(), {28.0f - (i % 10), 0, 28.0f - (i / 100)});
        }
        for (int i = 0; i < 30; ++i)
            sim.Step(kDt);
        auto t0 = std::chrono::steady_clock::now();
        sim.Step(kDt);
        steady = Milliseconds(std::chrono::steady_clock::now() - t0);

        // Close the northern gap every agent is heading for.
        mesh.AddObstacle(NavObstacleShape::Box({0, 1, 16}, {1, 1, 2.5f}));
        if (closeBoth)
            mesh.AddObstacle(NavObstacleShape::Box({0, 1, -16}, {1, 1, 2.5f}));
        worst = worstCpu = sum = 0;
        framesToReplan = 0;
        for (frames = 0; frames < 600; ++frames) {
            const double cpu0 = ThreadMilliseconds();
            t0 = std::chrono::steady_clock::now();
            const int rebuilt = mesh.UpdateTiles(kTilesPerFrame);
            const auto t1 = std::chrono::steady_clock::now();
            sim.Step(kDt);
            const auto t2 = std::chrono::steady_clock::now();
            worstCpu = std::max(worstCpu, ThreadMilliseconds() - cpu0);
            if (rebuilt > 0)
                rebuild = std::max(rebuild, Milliseconds(t1 - t0));
            const double ms = Milliseconds(t2 - t0);
            worst = std::max(worst, ms);
            sum += ms;
            if (sim.pendingPathCount() == 0 && mesh.pendingTileCount() == 0) {
                framesToReplan = frames + 1;
                break;
            }
        }
        int partial = 0;
        for (NavAgentId id : ids)
            partial += sim.GetState(id)->pathStatus == NavMeshPathStatus::PathPartial ? 1 : 0;
        state.counters["partial_paths"] = partial;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_cpu_ms"] = worstCpu;
    state.counters["mean_frame_ms"] = sum / std::max(1, frames + 1);
    state.counters["steady_frame_ms"] = steady;
    state.counters["tile_rebuild_ms"] = rebuild;
    state.counters["frames_to_replan"] = framesToReplan;
}

} // namespace

BENCHMARK(BM_ReplanAfterCarve)
    ->ArgNames({"budget", "closeBoth"})
    ->Args({NavAgentSimulation::kDefaultReplanIterations, 0})
    ->Args({1000000, 0})
    ->Args({NavAgentSimulation::kDefaultReplanIterations, 1})
    ->Args({1000000, 1})
    ->Iterations(1)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) {
                            return *std::max_element(v.begin(), v.end());
                        })
    ->ComputeStatistics("p95", Bench::Percentile95)
    ->Unit(benchmark::kMillisecond);

namespace {
std::string CarveRun(int closeBoth) {
    return "BM_ReplanAfterCarve/budget:" +
           std::to_string(NavAgentSimulation::kDefaultReplanIterations) +
           "/closeBoth:" + std::to_string(closeBoth) + "/iterations:1";
}
} // namespace

const bool k_Rows =
    Bench::DeclareRow(CarveRun(0).c_str(),
                      {.what = "navigation worst frame (CPU) after carving one gap, 1,000 agents",
                       .value = "worst_frame_cpu_ms",
                       .unit = "ms",
                       .statistic = "p95",
                       .goal = "< 4 ms"}) &&
    Bench::DeclareRow(CarveRun(0).c_str(),
                      {.what = "navigation worst frame (wall) after carving one gap, 1,000 agents",
                       .value = "worst_frame_ms",
                       .unit = "ms",
                       .statistic = "p95"}) &&
    Bench::DeclareRow(CarveRun(1).c_str(),
                      {.what = "navigation worst frame (CPU) after carving both gaps, 1,000 agents",
                       .value = "worst_frame_cpu_ms",
                       .unit = "ms",
                       .statistic = "p95",
                       .goal = "< 4 ms"}) &&
    Bench::DeclareRow(
        CarveRun(1).c_str(),
        {.what = "navigation worst frame (wall) after carving both gaps, 1,000 agents",
         .value = "worst_frame_ms",
         .unit = "ms",
         .statistic = "p95"});

BENCHMARK_MAIN();
