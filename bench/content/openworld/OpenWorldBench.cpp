// The open world in the window: whole desktop frames through SDL's offscreen driver at
// 1280 x 720 (Mesa's software rasteriser here, so the figures are CPU figures) while the horse
// rides in a wide circle, fresh from the start and after half an hour of riding. Each frame is
// events, the engine step (which draws), the copy to the window and a glFinish. The rasteriser
// draws on threads of its own, so the figure is wall time; "cores" says how many the process
// may use (pin it with taskset). Reports frames per second (from the median frame of each
// repetition), the CPU time of a frame summed over all threads (the work, whatever the
// machine's load), and the median renderers and triangles the rider's camera drew per frame.

#include "bench/support/Table.h"
#include "content/Content.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "stable/HorseManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sched.h>
#include <vector>

namespace {

constexpr float k_Dt = 1.0f / 60.0f;

// 30 frames a second is a frame in 33.3 ms.
const bool k_Rows =
    Bench::DeclareRow("BM_OpenWorldWindowFrame/minutes:0/iterations:240/real_time",
                      {.what = "open world window frame, 1280x720 ({fps} fps, cores: {cores})",
                       .goal = "<= 33.3 ms"}) &&
    Bench::DeclareRow(
        "BM_OpenWorldWindowFrame/minutes:30/iterations:240/real_time",
        {.what = "open world window frame after 30 min, 1280x720 ({fps} fps, cores: {cores})",
         .goal = "<= 33.3 ms"});

Engine::Desktop::DesktopBackend* Backend() {
    static std::unique_ptr<Engine::Desktop::DesktopBackend> backend = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Desktop::DesktopOptions options;
        options.window.vsync = false;
        options.window.hidden = true;
        options.audio = false;
        std::string error;
        auto b = Engine::Desktop::DesktopBackend::Create(options, error);
        if (!b)
            std::fprintf(stderr, "no desktop backend: %s\n", error.c_str());
        return b;
    }();
    return backend.get();
}

double Median(std::vector<double>& values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// range(0): minutes of riding in circles (headless, without drawing) before the measured
// frames; the coin spawner places its coins meanwhile and never removes them.
void BM_OpenWorldWindowFrame(benchmark::State& state) {
    Engine::Desktop::DesktopBackend* backend = Backend();
    if (!backend) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Engine::World world(Engine::WorldConfig{.dataFolder = std::filesystem::temp_directory_path() /
                                                          "mh-bench-openworld",
                                            .deviceId = "bench"});
    Content::RegisterAll();
    world.LoadSceneNow("OpenWorld");
    // A rider who looks after the horse: its needs stay met (a neglected horse warns).
    if (auto* care = Engine::FindObjectOfType<HorseManager>())
        care->decreaseRate = 0;
    auto& input = world.GetSystem<Engine::InputSystem>();
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", 0.2f);
    constexpr float k_Coarse = 1.0f / 20.0f;
    for (int i = 0; i < int(float(state.range(0)) * 60 / k_Coarse); ++i)
        world.Step(k_Coarse);
    backend->Attach(world);
    auto frame = [&] {
        backend->BeginFrame(world);
        world.Step(k_Dt);
        backend->EndFrame(world, k_Dt);
        backend->window().gl().Finish();
    };
    for (int i = 0; i < 30; ++i) // warm up: meshes uploaded, buffers grown
        frame();
    const auto processCpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    std::vector<double> times, renderers, triangles;
    times.reserve(size_t(state.max_iterations));
    renderers.reserve(size_t(state.max_iterations));
    triangles.reserve(size_t(state.max_iterations));
    const double cpuBefore = processCpu();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        renderers.push_back(backend->lastFrame().scene.renderers);
        triangles.push_back(double(backend->lastFrame().scene.triangles));
    }
    const double cpuPerFrame = (processCpu() - cpuBefore) / double(state.iterations());
    const double median = Median(times);
    // The work of a frame on every thread (the rasteriser's too): steadier than wall time on a
    // busy machine, where the rasteriser's threads wait for cores.
    state.counters["allThreadsCpuMs"] = cpuPerFrame * 1e3;
    state.counters["fps"] = median > 0 ? 1.0 / median : 0;
    state.counters["renderers"] = Median(renderers);
    state.counters["triangles"] = Median(triangles);
    state.counters["drawCalls"] = backend->lastFrame().scene.drawCalls;
    cpu_set_t cpus;
    state.counters["cores"] =
        sched_getaffinity(0, sizeof(cpus), &cpus) == 0 ? double(CPU_COUNT(&cpus)) : 0.0;
    backend->Detach(world);
}

} // namespace

BENCHMARK(BM_OpenWorldWindowFrame)
    ->ArgName("minutes")
    ->Arg(0)
    ->Arg(30)
    ->Iterations(240)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
