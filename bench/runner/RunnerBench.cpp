// The runner's whole frame: the shipped "Runner" scene stepped for 10,000 frames of 1/30 s
// with a drag that sweeps the player from wall to wall, at road lengths 12, 100 and 1,000.
// Reported per length: mean and p99 of one World::Step; allocations per frame, per steady
// frame (no part recycled in it or the frame before, no coin picked: nothing made or removed)
// and per recycled part (its recycling frame and the next, where the new item starts); the
// live object count (lowest and highest) and touching physics pairs per step.
//
// The live count moves only with the items: a picked coin is gone until its part recycles.
// Everything else must stay the same object for object; the run stops with an error if the
// objects outside the planes' items ever change in number.
//
// The obstacles' solid layer is kept apart from the player's, so the run never ends on a
// crash, and the stored best score is out of reach, so no frame writes the preference file; the
// coins, the pass slabs and every other system work as in play. The baseline steps the same scene,
// built the same way, while the run has not started: same objects, no running, no recycling.

#include "bench/support/AllocationCounter.h"
#include "bench/support/Table.h"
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

// The shipped road's frame must stay under 1 % of a 60 Hz frame; the long roads show the growth.
const bool k_Rows =
    Bench::DeclareRow("Running/12/iterations:1", {.what = "runner frame, road of 12 (mean)",
                                                  .value = "mean_us",
                                                  .unit = "us",
                                                  .goal = "<= 160 us"}) &&
    Bench::DeclareRow(
        "Running/1000/iterations:1",
        {.what = "runner frame, road of 1,000 (mean)", .value = "mean_us", .unit = "us"});

int SubtreeSize(const Transform& t) {
    int n = 1;
    for (const Transform* child : t.children())
        n += SubtreeSize(*child);
    return n;
}

// The objects of the coins and obstacles the road's planes carry now.
int ItemObjects(const Transform& road) {
    int n = 0;
    for (const Transform* part : road.children())
        if (part->childCount() > 0)
            n += SubtreeSize(part->GetChild(0)) - 1; // the plane itself is not an item
    return n;
}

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
        uint64_t allocations = 0, steadyAllocations = 0, recycleAllocations = 0;
        int steadyFrames = 0, recycled = 0, lowest = 1 << 30, highest = 0;
        int fixedObjects = -1;
        bool recycledBefore = true; // the warm-up's last frame is not known to be steady
        double pairs = 0;
        int lastLive = 0;
        tw.world().ForEachObject([&](SceneObject&) { ++lastLive; });
        float lastBegin = Runner::RoadManager::Instance()->posBegin.z;
        const Transform& road = Runner::RoadManager::Instance()->transform();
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
            int live = 0;
            tw.world().ForEachObject([&](SceneObject&) { ++live; });
            const float begin = Runner::RoadManager::Instance()->posBegin.z;
            const int parts =
                int(std::lround((begin - lastBegin) / Runner::RoadManager::k_RecycledSpacing));
            if (parts > 0 || recycledBefore) {
                recycleAllocations += made;
            } else if (live == lastLive) {
                steadyAllocations += made;
                ++steadyFrames;
            }
            recycled += parts;
            recycledBefore = parts > 0;
            lastBegin = begin;
            lastLive = live;
            lowest = std::min(lowest, live);
            highest = std::max(highest, live);
            const int fixed = live - ItemObjects(road);
            if (fixedObjects < 0)
                fixedObjects = fixed;
            if (fixed != fixedObjects) {
                state.SkipWithError("the road's objects outside its items changed in number");
                return;
            }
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
        state.counters["allocs/steady_frame"] =
            steadyFrames ? double(steadyAllocations) / steadyFrames : 0.0;
        state.counters["allocs/recycle"] = recycled ? double(recycleAllocations) / recycled : 0.0;
        state.counters["steady_frames"] = steadyFrames;
        state.counters["recycled"] = recycled;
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
