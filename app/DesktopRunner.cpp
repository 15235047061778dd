#include "app/DesktopRunner.h"

#include "app/GameScriptHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "engine/AtomicFile.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/desktop/DesktopBackend.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace App {

namespace {

/// The game's script host, with screenshots served from the window.
class DesktopScriptHost final : public ScriptHost {
public:
    DesktopScriptHost(GameScriptHost& game, Engine::Desktop::DesktopBackend& backend,
                      Engine::World& world)
        : m_game(game), m_backend(backend), m_world(world) {}

    std::string Screenshot(const std::string& file) override {
        // A script's first command may come before the first frame: draw one now.
        std::vector<uint8_t> probe;
        int w = 0, h = 0;
        if (!m_backend.ReadFrame(probe, w, h))
            m_backend.Draw(m_world);
        std::string error;
        return m_backend.SaveScreenshot(file, error) ? "" : "screenshot " + file + ": " + error;
    }
    std::string Click(const std::string& p) override { return m_game.Click(p); }
    std::string ClickLabel(const std::string& t) override { return m_game.ClickLabel(t); }
    std::string Key(const std::string& k, bool down) override { return m_game.Key(k, down); }
    std::string Axis(const std::string& n, float v, bool held) override {
        return m_game.Axis(n, v, held);
    }
    std::string Type(const std::string& p, const std::string& t) override {
        return m_game.Type(p, t);
    }
    std::string Grant(const std::string& c, int a) override { return m_game.Grant(c, a); }
    std::string ExpectLabel(const std::string& t) override { return m_game.ExpectLabel(t); }
    std::string ExpectPage(const std::string& p) override { return m_game.ExpectPage(p); }
    std::string ExpectActive(const std::string& p, bool a) override {
        return m_game.ExpectActive(p, a);
    }
    std::string ExpectCurrency(const std::string& c, int a) override {
        return m_game.ExpectCurrency(c, a);
    }

private:
    GameScriptHost& m_game;
    Engine::Desktop::DesktopBackend& m_backend;
    Engine::World& m_world;
};

using Clock = std::chrono::steady_clock;

} // namespace

int RunDesktop(const Options& options) {
    std::optional<Script> script;
    if (!options.script.empty()) {
        auto text = Engine::ReadWholeFile(options.script);
        if (!text) {
            std::fprintf(stderr, "manehaven: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        std::string error;
        script = ParseScript(*text, error);
        if (!script) {
            std::fprintf(stderr, "manehaven: %s: %s\n", options.script.c_str(), error.c_str());
            return 1;
        }
    }

    const bool capture = !options.screenshot.empty();
    Engine::Desktop::DesktopOptions desktop;
    desktop.window.hidden = capture;
    desktop.window.vsync = !capture;
    desktop.audio = !capture;
    std::string error;
    bool noGraphics = false;
    auto backend = Engine::Desktop::DesktopBackend::Create(desktop, error, &noGraphics);
    if (!backend) {
        std::fprintf(stderr, "manehaven: %s%s\n", error.c_str(),
                     noGraphics ? " (run it with --headless to play without a window)" : "");
        return 1;
    }

    Engine::WorldConfig config;
    config.dataFolder = options.dataDir;
    config.seed = options.seed.value_or(1);
    config.platformSeed = options.seed.value_or(1) ^ 0x5DEECE66Dull;
    Engine::World world(std::move(config));
    Engine::Application::SetPlatform(Engine::PlatformKind::Desktop);
    Engine::FileLogSink file((world.dataFolder() / "manehaven.log").string());
    auto fileSink = Engine::Log::AddSink(file);
    Engine::LogCapture log; // what "expect log" reads
    backend->Attach(world);

    Content::RegisterAll();
    std::string first = options.scene.empty() ? Content::FirstScene() : options.scene;
    if (!world.LoadSceneNow(first))
        return 1;

    GameScriptHost game;
    DesktopScriptHost host(game, *backend, world);
    std::optional<ScriptRunner> runner;
    if (script)
        runner.emplace(std::move(*script), host, log);

    // Budgets count frames of the fixed step when capturing (one second of them by default:
    // a hidden window cannot be closed), else seconds of real time.
    const bool budgeted = options.frames || options.seconds;
    std::optional<int64_t> frameBudget = options.frames;
    if (capture && !options.frames)
        frameBudget = int64_t(options.seconds.value_or(1.0) / double(options.dt) + 0.5);
    const auto started = Clock::now();
    auto frameStart = started;
    float dt = capture ? options.dt : 1.0f / 60.0f;
    int exitCode = 0;
    for (int64_t frame = 0;; ++frame) {
        if (world.quitRequested() || backend->closeRequested())
            break;
        if (frameBudget && frame >= *frameBudget)
            break;
        if (options.seconds && !capture &&
            std::chrono::duration<double>(Clock::now() - started).count() >= *options.seconds)
            break;
        backend->BeginFrame(world);
        if (runner) {
            if (!runner->Tick(world.time().unscaledTime)) {
                std::fprintf(stderr, "%s\n", runner->failure().c_str());
                if (options.dumpUi)
                    std::printf("%s", game.DumpUi().c_str());
                exitCode = 1;
                break;
            }
            if (runner->quitRequested() || (!budgeted && runner->finished()))
                break;
        }
        world.Step(dt);
        backend->EndFrame(world, dt);
        if (capture)
            continue;
        // Hold to the frame rate the game asked for, else the display's; with working vsync
        // the swap has already waited that long.
        const int target = world.time().targetFrameRate;
        const int fps = target > 0 ? target : backend->window().refreshRate();
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / fps));
        const auto now = Clock::now();
        dt = std::min(0.1f, std::chrono::duration<float>(now - frameStart).count());
        frameStart = now;
    }
    if (options.dumpUi && exitCode == 0)
        std::printf("%s", game.DumpUi().c_str());
    if (capture && exitCode == 0) {
        if (!backend->SaveScreenshot(options.screenshot, error)) {
            std::fprintf(stderr, "manehaven: cannot write the screenshot %s: %s\n",
                         options.screenshot.c_str(), error.c_str());
            exitCode = 1;
        } else {
            Engine::Log::Info("[APP] Screenshot written to " + options.screenshot);
        }
    }
    backend->Detach(world);
    Engine::Log::Info("[APP] Desktop run ended after " + std::to_string(world.time().frameCount) +
                      " frames");
    return exitCode;
}

} // namespace App
