// A mission headless: World::Step while the horse rides (mean, p99, allocations per frame), the
// same scene with the mission's own components taken out as the baseline (the engine's share of
// the frame: drawing data, physics, animators), and the time to load each mission.

#include "bench/support/AllocationCounter.h"
#include "bench/support/Table.h"
#include "content/Content.h"
#include "content/horse/HorseGait.h"
#include "content/missions/RideGlue.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "missions/LevelManagerNew.h"
#include "missions/MyEndGameScreen.h"
#include "missions/ThingMonitor.h"
#include "stable/HorseManager.h"
#include "ui/menus/modes/PauseMenu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float k_Dt = 1.0f / 60.0f;

const bool k_Rows =
    Bench::DeclareRow("BM_MissionStep", {.what = "mission frame (ride)", .goal = "ratio <= 1.5"}) &&
    Bench::DeclareRow("BM_SceneryStep", {.what = "mission frame (ride)", .baseline = true}) &&
    Bench::DeclareRow("BM_MissionLoad/1",
                      {.what = "load Mission1", .unit = "ms", .goal = "< 50 ms"}) &&
    Bench::DeclareRow("BM_MissionLoad/3",
                      {.what = "load Mission3", .unit = "ms", .goal = "< 50 ms"});

struct QuietWorld {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "mh-bench-missions";
    Engine::World world;
    QuietWorld() : world(Engine::WorldConfig{.dataFolder = folder, .deviceId = "bench"}) {
        Content::RegisterAll();
    }
};

template <class T> void RemoveAll() {
    std::vector<T*> found;
    Engine::FindObjectsOfType(found, true);
    for (T* c : found)
        Engine::DestroyImmediate(*c);
}

// Rides in a wide circle through the forest mission; `bare` takes the mission's own pieces out.
void RideFrames(benchmark::State& state, bool bare) {
    QuietWorld q;
    q.world.LoadSceneNow("Mission3");
    if (bare) {
        RemoveAll<ThingMonitor>();
        RemoveAll<LevelManagerNew>();
        RemoveAll<MyEndGameScreen>();
        RemoveAll<HorseManager>();
        RemoveAll<Content::Missions::RouteArrow>();
        RemoveAll<Content::Missions::FallGuard>();
        RemoveAll<Content::Missions::StaminaBar>();
        RemoveAll<TowerDefense::UI::PauseMenu>();
    }
    auto& input = q.world.GetSystem<Engine::InputSystem>();
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", 0.15f);
    for (int i = 0; i < 120; ++i) // past the first frames' one-time work
        q.world.Step(k_Dt);
    std::vector<double> times;
    times.reserve(1 << 16);
    const uint64_t allocations = Bench::AllocationCount();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        q.world.Step(k_Dt);
        const auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const uint64_t made = Bench::AllocationCount() - allocations;
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = double(made) / frames;
    // The engine's share of a steady ride (drawing data, physics, animators, input, audio)
    // reuses what it has: one allocation a frame is a regression, not noise.
    if (bare && made != 0)
        state.SkipWithError("the engine allocated in a steady frame of the ride");
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    state.counters["mean_us"] = times.empty() ? 0 : sum / double(times.size());
    state.counters["p99_us"] = times.empty() ? 0 : times[size_t(double(times.size() - 1) * 0.99)];
    size_t objects = 0;
    q.world.ForEachObject([&objects](const Engine::SceneObject&) { ++objects; });
    state.counters["objects"] = double(objects);
}

void BM_MissionStep(benchmark::State& state) {
    RideFrames(state, false);
}
void BM_SceneryStep(benchmark::State& state) {
    RideFrames(state, true);
}

// The open world after half an hour of riding in circles with its coin spawner running (the
// spawner never removes what it places): one frame then, and the objects alive.
void BM_OpenWorldAfterHalfAnHour(benchmark::State& state) {
    QuietWorld q;
    q.world.LoadSceneNow("OpenWorld");
    // A rider who looks after the horse: its needs stay met (a neglected horse warns every frame).
    Engine::FindObjectOfType<HorseManager>()->decreaseRate = 0;
    auto& input = q.world.GetSystem<Engine::InputSystem>();
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", 0.2f);
    size_t before = 0;
    q.world.ForEachObject([&before](const Engine::SceneObject&) { ++before; });
    constexpr float k_Coarse = 1.0f / 20.0f; // half an hour quickly; the spawner counts seconds
    for (int i = 0; i < int(30 * 60 / k_Coarse); ++i)
        q.world.Step(k_Coarse);
    const uint64_t allocations = Bench::AllocationCount();
    for (auto _ : state)
        q.world.Step(k_Dt);
    size_t objects = 0;
    q.world.ForEachObject([&objects](const Engine::SceneObject&) { ++objects; });
    // What the rider's camera draws of it: frustum culling keeps most of the valley out.
    const Engine::Camera* camera = Engine::Camera::main();
    std::vector<Engine::DrawCommand> visible;
    if (camera)
        q.world.GetSystem<Engine::RenderSystem>().CollectVisible(*camera, visible);
    size_t triangles = 0;
    for (const Engine::DrawCommand& c : visible)
        triangles += c.mesh ? c.mesh->triangleCount() : 0;
    std::vector<Engine::MeshRenderer*> all;
    Engine::FindObjectsOfType(all);
    state.counters["renderers"] = double(all.size());
    state.counters["visible_renderers"] = double(visible.size());
    state.counters["visible_triangles"] = double(triangles);
    state.counters["objects_at_start"] = double(before);
    state.counters["objects"] = double(objects);
    state.counters["allocs_per_frame"] =
        double(Bench::AllocationCount() - allocations) / double(state.iterations());
}

void BM_MissionLoad(benchmark::State& state) {
    QuietWorld q;
    const std::string scene = "Mission" + std::to_string(state.range(0));
    for (auto _ : state)
        q.world.LoadSceneNow(scene);
}

} // namespace

BENCHMARK(BM_MissionStep)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneryStep)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenWorldAfterHalfAnHour)
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionLoad)
    ->Arg(1)
    ->Arg(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
