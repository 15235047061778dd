// 100 enemies (60 chompers, 25 spitters, 15 grenadiers) in an arena around the heroine, all of
// them seeing her: senses, slots, navigation, animators, weapons and physics every frame. The
// baseline is the same arena and heroine without enemies, so the difference is what the
// enemies cost. Each iteration warms up 30 s of play (every pooled grenade, voice and particle
// buffer of the fresh world has been used by then), then times 300 frames of 1/60 s and
// reports the median and the 99th percentile frame and the heap allocations per frame.

#include "adventure/AdventureLayers.h"
#include "adventure/Damageable.h"
#include "adventure/player/PlayerController.h"
#include "content/adventure/AdventureResources.h"
#include "content/adventure/AdventureScenes.h"
#include "content/adventure/Enemies.h"
#include "content/adventure/Heroine.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/Table.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

namespace Kit = Content::AdventureKit;
using Engine::Vector3;

namespace {

constexpr float k_Dt = 1.0f / 60.0f;
constexpr int k_WarmUpFrames = 1800;
constexpr int k_TimedFrames = 300;

const bool k_Rows =
    Bench::DeclareRow("BM_Enemies/enemies:100",
                      {.what = "frame, 100 enemies", .value = "p50_ms", .unit = "ms"}) &&
    Bench::DeclareRow(
        "BM_Enemies/enemies:0",
        {.what = "frame, 100 enemies", .baseline = true, .value = "p50_ms", .unit = "ms"});

int g_Enemies = 0;

void BuildArena() {
    Adventure::Layers::Register();
    Engine::SceneObject& floor = Engine::CreateObject("Floor");
    floor.layer = Adventure::Layers::k_Environment;
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<Engine::BoxCollider>().SetSize({80, 1, 80});
    floor.AddComponent<Engine::NavMeshSource>().includeColliders = true;
    Kit::BuildHeroine({0, 0.05f, 0}, 0, Kit::ScreenCanvas("Hud", 0));
    for (int i = 0; i < g_Enemies; ++i) {
        const float angle = float(i) / float(g_Enemies) * 6.2831853f;
        const float radius = 6 + float(i % 4) * 1.5f;
        const Vector3 at{std::sin(angle) * radius, 0, std::cos(angle) * radius};
        const float facing = angle * 57.29578f + 180; // toward the heroine
        if (i % 20 < 12)
            Kit::BuildChomper(at, facing);
        else if (i % 20 < 17)
            Kit::BuildSpitter(at, facing);
        else
            Kit::BuildGrenadier(at, facing);
    }
}

void BM_Enemies(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    g_Enemies = int(state.range(0));
    Kit::RegisterAdventureScenes();
    Engine::SceneRegistry::Register("EnemyBench", BuildArena);
    std::vector<double> frames;
    frames.reserve(size_t(k_TimedFrames) * size_t(state.max_iterations)); // no growth while timed
    double allocations = 0;
    int counted = 0;
    for (auto _ : state) {
        Engine::WorldConfig config;
        config.dataFolder = std::filesystem::temp_directory_path() / "manehaven-bench-adventure";
        config.deviceId = "bench";
        Engine::World world(config);
        world.LoadSceneNow("EnemyBench");
        // She stands her ground for the whole run: every hit lands in her invulnerability.
        if (auto* d =
                Adventure::PlayerController::instance()->GetComponent<Adventure::Damageable>()) {
            d->invulnerabiltyTime = 1e9f;
            d->isInvulnerable = true;
        }
        for (int i = 0; i < k_WarmUpFrames; ++i)
            world.Step(k_Dt);
        const uint64_t before = Bench::AllocationCount();
        for (int i = 0; i < k_TimedFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(k_Dt);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        allocations += double(Bench::AllocationCount() - before);
        counted += k_TimedFrames;
    }
    state.counters["p50_ms"] = Bench::Percentile(frames, 0.5);
    state.counters["p99_ms"] = Bench::Percentile(frames, 0.99);
    state.counters["allocs_per_frame"] = allocations / double(std::max(counted, 1));
    state.counters["enemies"] = double(g_Enemies);
}

} // namespace

BENCHMARK(BM_Enemies)
    ->ArgName("enemies")
    ->Arg(0)
    ->Arg(100)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
