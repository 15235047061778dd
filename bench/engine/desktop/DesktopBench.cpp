// Whole desktop frames through SDL's offscreen driver at 1280 x 720 (Mesa's software
// rasteriser here, so the figures are CPU figures): a main menu (sky gradient, title, coin
// and spin counters, six rounded buttons) and scenes of 2,000 primitive renderers (boxes
// only, and a mix of boxes, spheres, cylinders and capsules), and a scene of effects (four
// bursts of 500 moving particles and eight trails on circling objects). Each frame is events, the
// engine step (which draws), the copy to the window and a glFinish. The software rasteriser
// draws on threads of its own, so the figure is wall time per frame (the CPU time of the
// benchmark's thread leaves their work out), with the cores the process may run on as the
// "cores" counter: pin it (taskset) to state them. Reports draw calls, and heap allocations per
// frame (operator new and ImGui's allocator) after warm-up, which should be zero.

#include "bench/support/Table.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sched.h>

namespace {

std::atomic<long> g_allocations{0};

void* CountedImGuiAlloc(size_t size, void*) {
    ++g_allocations;
    return std::malloc(size);
}
void CountedImGuiFree(void* p, void*) {
    std::free(p);
}

} // namespace

// Counting replacements of the global operator new/delete. GCC takes malloc/free inside them
// for a mismatch, which it is not.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using namespace Engine;
using namespace Engine::Desktop;

WorldConfig Config() {
    WorldConfig c;
    c.dataFolder = std::filesystem::temp_directory_path() / "manehaven-bench-desktop";
    c.deviceId = "bench";
    return c;
}

DesktopBackend* Backend() {
    static std::unique_ptr<DesktopBackend> backend = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ImGui::SetAllocatorFunctions(CountedImGuiAlloc, CountedImGuiFree);
        DesktopOptions options;
        options.window.vsync = false;
        options.window.hidden = true;
        options.audio = false;
        std::string error;
        auto b = DesktopBackend::Create(options, error);
        if (!b)
            std::fprintf(stderr, "no desktop backend: %s\n", error.c_str());
        return b;
    }();
    return backend.get();
}

void BuildMenu() {
    using namespace Engine::UI;
    SceneObject& canvas = CreateObject("MainMenu");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& sky = canvas.CreateChild("Background");
    sky.AddComponent<RectTransform>().StretchToParent();
    sky.AddComponent<Image>().sprite = "gradient:#8FD4FF:#9CE07A";
    auto label = [](SceneObject& parent, const std::string& text, float size, Color color) {
        SceneObject& o = parent.CreateChild("Label");
        o.AddComponent<RectTransform>().StretchToParent();
        Label& l = o.AddComponent<Label>();
        l.text = text;
        l.fontSize = size;
        l.bold = true;
        l.color = color;
        l.alignment = TextAnchor::MiddleCenter;
    };
    SceneObject& title = canvas.CreateChild("Title");
    title.AddComponent<RectTransform>().SetAnchorPoint({0.5f, 1}, {900, 140}, {0, -110});
    label(title, "Manehaven", 96, {0.12f, 0.16f, 0.28f, 1});
    const char* counters[] = {"<color=#FFD54F>●</color> 1,250", "<color=#FF8A65>★</color> 3"};
    for (int i = 0; i < 2; ++i) {
        SceneObject& c = canvas.CreateChild("Counter");
        c.AddComponent<RectTransform>().SetAnchorPoint({float(i), 1}, {240, 64},
                                                       {i ? -24.0f : 24.0f, -24});
        c.AddComponent<Image>().sprite = "pill";
        c.GetComponent<Image>()->color = {0, 0, 0, 0.35f};
        label(c, counters[i], 36, Color::white());
    }
    const char* buttons[] = {"Play", "Stable", "Missions", "Rewards", "Shop", "Settings"};
    for (int i = 0; i < 6; ++i) {
        SceneObject& b = canvas.CreateChild(buttons[i]);
        b.AddComponent<RectTransform>().SetAnchorPoint(
            {0.5f, 0.5f}, {360, 84}, {float(i % 2) * 400 - 200, 40 - float(i / 2) * 110});
        Image& face = b.AddComponent<Image>();
        face.sprite = "pill gradient:#FFFFFF:#D8D8D8 shadow";
        face.color = {0.25f, 0.66f, 0.32f, 1};
        b.AddComponent<Button>();
        label(b, buttons[i], 40, Color::white());
    }
}

/// `kinds` 1: boxes only; 4: boxes, spheres, cylinders and capsules in turn.
void BuildPrimitives(int count, int kinds) {
    SceneObject& cam = CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().farClipPlane = 500;
    SceneObject& sun = CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({50, -30, 0});
    const std::shared_ptr<const Mesh> meshes[] = {Mesh::Box(), Mesh::Sphere(), Mesh::Cylinder(),
                                                  Mesh::Capsule()};
    auto material = std::make_shared<Material>("Clay", Color{0.8f, 0.6f, 0.4f, 1});
    // A 50 x 40 wall of primitives filling the view.
    for (int i = 0; i < count; ++i) {
        SceneObject& o = CreateObject("Primitive");
        o.transform().SetPosition({float(i % 50) - 24.5f, float(i / 50) * 0.7f - 14, 30});
        o.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
        o.AddComponent<MeshRenderer>(meshes[i % kinds], material);
    }
}

/// Moves its object round a circle in the view, so its trail keeps recording.
class Circler final : public Component {
public:
    float phase = 0;

protected:
    void Update() override {
        phase += 3.0f * Time::deltaTime();
        Vector3 centre{0, 0, 20};
        transform().SetPosition(centre + Vector3{std::cos(phase) * 6, std::sin(phase) * 4, 0});
    }
};

void BuildEffects() {
    SceneObject& cam = CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = CreateObject("Sparks");
        o.transform().SetPosition({float(i) * 4 - 6, -2, 20});
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.emissionEnabled = false; // one burst, so the count stays put after warm-up
        ps.startLifetime = 1000;
        ps.startSpeed = 0.5f;
        ps.startSize = 0.4f;
        ps.coneAngle = 180;
        ps.startColor = {1, 0.5f, 0.1f, 0.8f};
        ps.Emit(500);
    }
    for (int i = 0; i < 8; ++i) {
        SceneObject& o = CreateObject("Runner");
        o.AddComponent<Circler>().phase = float(i) * 0.8f;
        auto& trail = o.AddComponent<TrailRenderer>();
        trail.time = 0.05f; // a few frames of points: steady well inside the warm-up
        trail.minVertexDistance = 0;
        trail.startWidth = 0.5f;
        trail.startColor = {0.3f, 1, 0.4f, 1};
        trail.endColor = {0.3f, 1, 0.4f, 0};
    }
}

void RunFrames(benchmark::State& state, void (*build)()) {
    DesktopBackend* backend = Backend();
    if (!backend) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    World world(Config());
    backend->Attach(world);
    build();
    auto frame = [&] {
        backend->BeginFrame(world);
        world.Step(1.0f / 60.0f);
        backend->EndFrame(world, 1.0f / 60.0f);
        backend->window().gl().Finish();
    };
    for (int i = 0; i < 5; ++i) // warm up: fonts baked, buffers grown
        frame();
    const long before = g_allocations.load();
    for (auto _ : state)
        frame();
    const long allocations = g_allocations.load() - before; // before the counters allocate
    const FrameStats& stats = backend->lastFrame();
    state.counters["drawCalls"] = stats.drawCalls();
    state.counters["sceneDrawCalls"] = stats.scene.drawCalls;
    state.counters["uiDrawCalls"] = stats.ui.drawCalls;
    state.counters["renderers"] = stats.scene.renderers;
    state.counters["particles"] = stats.scene.particles;
    state.counters["trails"] = stats.scene.trails;
    state.counters["triangles"] = double(stats.scene.triangles);
    state.counters["allocsPerFrame"] = double(allocations) / double(state.iterations());
    cpu_set_t cpus;
    state.counters["cores"] =
        sched_getaffinity(0, sizeof(cpus), &cpus) == 0 ? double(CPU_COUNT(&cpus)) : 0.0;
    backend->Detach(world);
}

void BM_MainMenuFrame(benchmark::State& state) {
    RunFrames(state, BuildMenu);
}
void BM_TwoThousandBoxesFrame(benchmark::State& state) {
    RunFrames(state, [] { BuildPrimitives(2000, 1); });
}
void BM_TwoThousandMixedPrimitivesFrame(benchmark::State& state) {
    RunFrames(state, [] { BuildPrimitives(2000, 4); });
}
void BM_ParticlesAndTrailsFrame(benchmark::State& state) {
    RunFrames(state, BuildEffects);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TwoThousandBoxesFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TwoThousandMixedPrimitivesFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParticlesAndTrailsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool k_Rows =
    Bench::DeclareRow("BM_MainMenuFrame/real_time",
                      {.what = "desktop frame, main menu (wall, cores: {cores})"}) &&
    Bench::DeclareRow("BM_TwoThousandBoxesFrame/real_time",
                      {.what = "desktop frame, 2,000 boxes (wall, cores: {cores})"}) &&
    Bench::DeclareRow("BM_TwoThousandMixedPrimitivesFrame/real_time",
                      {.what = "desktop frame, 2,000 mixed primitives (wall, cores: {cores})"}) &&
    Bench::DeclareRow("BM_ParticlesAndTrailsFrame/real_time",
                      {.what = "desktop frame, 2,000 particles + 8 trails (wall, cores: {cores})"});

} // namespace

BENCHMARK_MAIN();
