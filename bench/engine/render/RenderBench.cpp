// Collecting a camera's draw list over 2,000 primitive renderers: time per frame and heap
// allocations per frame once the list has warmed up (expected: none).

#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

using namespace Engine;

namespace {

constexpr int k_Renderers = 2000;

// A 50 x 40 grid of mixed primitives. `spread` 1 packs them in front of the camera; larger
// values scatter them around it so that the frustum rejects most.
void BuildScene(float spread) {
    const std::shared_ptr<const Mesh> meshes[] = {Mesh::Box(), Mesh::Sphere(), Mesh::Capsule(),
                                                  Mesh::Cylinder(), Mesh::Cone()};
    auto shared = std::make_shared<Material>("Stone", Color::gray());
    for (int i = 0; i < k_Renderers; ++i) {
        SceneObject& o = CreateObject("Prop");
        float x = (float(i % 50) - 25.0f) * spread;
        float z = 20.0f + float(i / 50) * 2.0f * spread - (spread > 1 ? 40.0f * spread : 0.0f);
        o.transform().SetPosition({x, 0, z});
        o.transform().SetEulerAngles({0, float(i * 37 % 360), 0});
        o.AddComponent<MeshRenderer>(meshes[i % 5], shared);
    }
    SceneObject& eye = CreateObject("Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 10, -20});
    eye.transform().SetEulerAngles({20, 0, 0});
    eye.AddComponent<Camera>().farClipPlane = 500;
}

void CollectVisible(benchmark::State& state) {
    WorldConfig config;
    config.dataFolder = std::filesystem::temp_directory_path() / "manehaven-bench-render";
    config.deviceId = "bench";
    World world(config);
    BuildScene(float(state.range(0)));
    RenderSystem& rs = world.GetSystem<RenderSystem>();
    Camera& camera = *Camera::main();
    std::vector<DrawCommand> list;
    rs.CollectVisible(camera, list); // warm-up: the list grows to its size once

    long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        long before = Bench::AllocationCount();
        rs.CollectVisible(camera, list);
        allocations += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(list.data());
        ++frames;
    }
    // The Time column is the time of one frame's collection.
    state.counters["visible"] = double(list.size());
    state.counters["allocs/frame"] = double(allocations) / double(frames);
}
BENCHMARK(CollectVisible)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
