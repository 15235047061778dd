/*
 * Runs the game with the desktop backend until a quit, a closed window, a spent budget or the
 * script ends it, and returns the exit code. The backend is attached to the session's world before
 * the first scene loads, and each turn of the loop then steps that world between BeginFrame() and
 * EndFrame(). With a screenshot asked for, the window stays hidden and the step is fixed;
 * otherwise the step follows real time. The loop is left by break, so that the script's verdict,
 * the screenshot, the recorder and Detach() still get their turn.
 */
#include "app/DesktopRunner.h"

#include "app/GameScriptHost.h"
#include "app/GameSession.h"
#include "app/Replay.h"
#include "app/ScriptRunner.h"
#include "engine/desktop/DesktopBackend.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace App {

namespace {

/// The game's script host, with screenshots served from the window.
class DesktopScriptHost final : public GameScriptHost {
public:
    DesktopScriptHost(Engine::Desktop::DesktopBackend& backend, Engine::World& world)
        : m_backend(backend), m_world(world) {}

    std::string Screenshot(const std::string& file) override {
        // A script's first command may come before the first frame: draw one now.
        std::vector<uint8_t> probe;
        // Only the success of the read matters here; the pixels and the size are dropped.
        int w = 0, h = 0;
        if (!m_backend.ReadFrame(probe, w, h))
            m_backend.Draw(m_world);
        std::string error;
        return m_backend.SaveScreenshot(file, error) ? "" : "screenshot " + file + ": " + error;
    }

private:
    Engine::Desktop::DesktopBackend& m_backend;
    Engine::World& m_world;
};

using Clock = std::chrono::steady_clock;

} // namespace

int RunDesktop(const Options& options) {
    std::optional<Script> script;
    // Done before the window and the session exist, so a script that fails to load ends the run
    // with nothing to take down.
    if (std::optional<int> failed = LoadScript(options, script))
        return *failed;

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

    GameSession session(options, Engine::PlatformKind::Desktop);
    Engine::World& world = session.world();
    backend->Attach(world);
    // Every ride in the window is recorded; capture runs are the game's own pictures.
    std::optional<ReplayRecorder> recorder;
    // Set up ahead of LoadFirstScene(), so the recorder is already in place when the scene loads.
    if (!capture)
        recorder.emplace(world, options);
    if (!session.LoadFirstScene())
        return 1;

    DesktopScriptHost host(*backend, world);
    std::optional<ScriptRunner> runner;
    // The script's contents move into the runner, so the code below must ask the runner and not
    // the script.
    if (script)
        runner.emplace(std::move(*script), host, session.log());

    // Budgets count frames of the fixed step when capturing (one second of them by default:
    // a hidden window cannot be closed), else seconds of real time.
    const bool budgeted = options.frames || options.seconds;
    // --frames counts frames in both modes. --seconds becomes a frame count only for a capture,
    // where 1 second at 1/60 gives 60 frames; in a visible window it is compared with the steady
    // clock.
    std::optional<int64_t> frameBudget = options.frames;
    if (capture && !options.frames)
        frameBudget = FramesIn(options.seconds.value_or(1.0), options.dt);
    const auto started = Clock::now();
    auto frameStart = started;
    float dt = capture ? options.dt : 1.0f / 60.0f;
    int exitCode = 0;
    for (int64_t frame = 0;; ++frame) {
        if (world.quitRequested() || backend->closeRequested())
            break;
        // Tested before any work, so a budget of 0 ends the run without a step.
        if (frameBudget && frame >= *frameBudget)
            break;
        if (options.seconds && !capture &&
            std::chrono::duration<double>(Clock::now() - started).count() >= *options.seconds)
            break;
        backend->BeginFrame(world);
        if (runner) {
            // The script ticks before the step, so what it does now is in place when this frame's
            // step runs.
            if (!runner->Tick(world.time().unscaledTime)) {
                std::fprintf(stderr, "%s\n", runner->failure().c_str());
                // The dump after the loop needs an exit code of 0, so a script that fails here
                // prints its widget tree now.
                if (options.dumpUi)
                    std::printf("%s", host.DumpUi().c_str());
                exitCode = 1;
                break;
            }
            // When a budget was given, a finished script does not end the run; the budget does.
            if (runner->quitRequested() || (!budgeted && runner->finished()))
                break;
        }
        // Given the very dt that the next line steps with, while the world is still in its state
        // before the step.
        if (recorder)
            recorder->BeforeStep(dt);
        world.Step(dt);
        backend->EndFrame(world, dt);
        // A capture skips the pacing below, so dt keeps its fixed value and the frames run as fast
        // as they can.
        if (capture)
            continue;
        // Hold to the frame rate the game asked for, else the display's; with working vsync
        // the swap has already waited that long.
        const int target = world.time().targetFrameRate;
        const int fps = target > 0 ? target : backend->window().refreshRate();
        // The wait is measured from the start of the frame, so the work done counts towards it: at
        // 50 frames per second a frame that took 12 ms sleeps about 8 ms, and one already late
        // does not wait.
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / fps));
        const auto now = Clock::now();
        // Capped so that a stall does not become one huge step: after a 2 second hang the game
        // advances by 0.1 seconds.
        dt = std::min(0.1f, std::chrono::duration<float>(now - frameStart).count());
        frameStart = now;
    }
    // Finish() is asked only when no failure has been reported yet, and is told whether a quit or
    // a closed window ended the run. An empty result means the script passed.
    if (runner && exitCode == 0 &&
        !runner->Finish(world.quitRequested() || backend->closeRequested()).empty()) {
        std::fprintf(stderr, "%s\n", runner->failure().c_str());
        exitCode = 1;
    }
    if (options.dumpUi && exitCode == 0)
        std::printf("%s", host.DumpUi().c_str());
    // Written only after a run without failure, so a failed script leaves no new picture.
    if (capture && exitCode == 0) {
        if (!backend->SaveScreenshot(options.screenshot, error)) {
            std::fprintf(stderr, "manehaven: cannot write the screenshot %s: %s\n",
                         options.screenshot.c_str(), error.c_str());
            exitCode = 1;
        } else {
            Engine::Log::Info("[APP] Screenshot written to " + options.screenshot);
        }
    }
    if (recorder)
        recorder->Finish();
    backend->Detach(world);
    Engine::Log::Info("[APP] Desktop run ended after " + std::to_string(world.time().frameCount) +
                      " frames");
    return exitCode;
}

} // namespace App
