// The runner's whole frame: the shipped "Runner" scene stepped for 10,000 frames of 1/30 s
// with a drag that sweeps the player from wall to wall, at road lengths 12, 100 and 1,000.
// Reported per length: mean and p99 of one World::Step, allocations per frame (and those of
// frames without a recycled part), the live object count (lowest and highest) and touching
// physics pairs per step.
//
// The obstacles' solid layer is kept apart from the player's, so the run never ends on a
// crash, and the stored best score is out of reach, so no frame writes the preference file; the
// coins, the pass slabs and every other system work as in play. The baseline steps the same scene,
// built the same way, while the run has not started: same objects, no running, no recycling.

#include "bench/support/AllocationCounter.h"
#include "content/runner/RunnerScene.h"
#include "content/runner/RunnerTemplates.h"
#include "data/PreferenceKeys.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "runner/GameManager.h"
#include "runner/RoadManager.h"
#include "tests/support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Engine;

namespace {

constexpr int k_Frames = 10'000;
constexpr float k_Dt = 1.0f / 30.0f;

void RunnerFrames(benchmark::State& state, bool running) {
    const int length = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Testing::TestWorld tw;
        Content::Runner::RegisterRunnerScene();
        World::current().LoadSceneNow(Content::Runner::k_RunnerScene);
        Runner::RoadManager::Instance()->lenghtRoad = length;
        // A best score out of reach: each new best is stored, and a stored change costs a file
        // write at the end of its frame, which would be measured instead of the frame.
        PreferenceKeys::HighScore.Set(1'000'000'000);
        auto& physics = World::current().GetSystem<PhysicsSystem>();
        physics.SetLayerCollision(0, Content::Runner::k_ObstacleLayer, false);
        auto& input = World::current().GetSystem<InputSystem>();
        tw.StepFrames(2, k_Dt);
        if (running)
            Runner::GameManager::Instance()->StartGame();
        input.SetPointerPosition({640, 360});
        input.PressMouseButton(0);
        tw.StepFrames(30, k_Dt); // past the start delay
        std::vector<double> frameMicros(k_Frames);
        uint64_t allocations = 0, quietAllocations = 0;
        int quietFrames = 0, lowest = 1 << 30, highest = 0;
        double pairs = 0;
        float lastBegin = Runner::RoadManager::Instance()->posBegin.z;
        state.ResumeTiming();
        for (int frame = 0; frame < k_Frames; ++frame) {
            // A drag that sweeps the tunnel: 12 px a frame, turning every 100 frames.
            float x = 640 + 600 * std::sin(float(frame) * 0.02f);
            input.SetPointerPosition({x, 360});
            const uint64_t before = Bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            tw.world().Step(k_Dt);
            const auto end = std::chrono::steady_clock::now();
            const uint64_t made = Bench::AllocationCount() - before;
            frameMicros[size_t(frame)] =
                std::chrono::duration<double, std::micro>(end - start).count();
            allocations += made;
            const float begin = Runner::RoadManager::Instance()->posBegin.z;
            if (begin == lastBegin) {
                quietAllocations += made;
                ++quietFrames;
            }
            lastBegin = begin;
            int live = 0;
            tw.world().ForEachObject([&](SceneObject&) { ++live; });
            lowest = std::min(lowest, live);
            highest = std::max(highest, live);
            pairs += double(physics.world().touchingPairCount());
        }
        state.PauseTiming();
        double sum = 0;
        for (double us : frameMicros)
            sum += us;
        std::sort(frameMicros.begin(), frameMicros.end());
        state.counters["mean_us"] = sum / k_Frames;
        state.counters["p99_us"] = frameMicros[size_t(k_Frames * 99 / 100)];
        state.counters["allocs/frame"] = double(allocations) / k_Frames;
        state.counters["allocs/quiet_frame"] =
            quietFrames ? double(quietAllocations) / quietFrames : 0.0;
        state.counters["recycling_frames"] = double(k_Frames - quietFrames);
        state.counters["live_min"] = lowest;
        state.counters["live_max"] = highest;
        state.counters["pairs/step"] = pairs / k_Frames;
        state.ResumeTiming();
    }
}

void Running(benchmark::State& state) {
    RunnerFrames(state, true);
}
void StandingBaseline(benchmark::State& state) {
    RunnerFrames(state, false);
}

} // namespace

BENCHMARK(Running)
    ->Arg(12)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StandingBaseline)
    ->Arg(12)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
