/*
 * Plays the game in a loop of fixed time steps without a window. The script is parsed before the
 * session is built, and each turn of the loop lets it act before the world steps. A script failure
 * gives exit code 1, and the UI dump, if asked for, is printed on failure as well as on success.
 */
#include "app/HeadlessRunner.h"

#include "app/GameScriptHost.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace App {

int RunHeadless(const Options& options) {
    std::optional<Script> script;
    if (std::optional<int> failed = LoadScript(options, script))
        return *failed;
    GameSession session(options, Engine::PlatformKind::Headless);
    Engine::World& world = session.world();
    if (!session.LoadFirstScene())
        return 1;

    GameScriptHost host;
    std::optional<ScriptRunner> runner;
    if (script)
        runner.emplace(std::move(*script), host, session.log());

    // Without a budget a run plays ten seconds, or a script until its last command has run:
    // it never hangs a script or CI.
    bool budgeted = options.frames || options.seconds;
    int64_t frames =
        options.frames ? *options.frames
                       : FramesIn(options.seconds.value_or(DefaultRunSeconds(options)), options.dt);
    for (int64_t i = 0; i < frames && !world.quitRequested(); ++i) {
        if (runner) {
            if (!runner->Tick(world.time().unscaledTime)) {
                std::fprintf(stderr, "%s\n", runner->failure().c_str());
                if (options.dumpUi)
                    std::printf("%s", host.DumpUi().c_str());
                return 1;
            }
            // With a budget, a finished script does not end the run: the remaining frames are
            // still played.
            if (runner->quitRequested() || (!budgeted && runner->finished()))
                break;
        }
        world.Step(options.dt);
    }
    // The loop can end with commands still to run, so the runner gets a last say, told whether the
    // game itself quit.
    if (runner && !runner->Finish(world.quitRequested()).empty()) {
        std::fprintf(stderr, "%s\n", runner->failure().c_str());
        if (options.dumpUi)
            std::printf("%s", host.DumpUi().c_str());
        return 1;
    }
    if (options.dumpUi)
        std::printf("%s", host.DumpUi().c_str());
    Engine::Log::Info("[APP] Headless run ended after " + std::to_string(world.time().frameCount) +
                      " frames");
    return 0;
}

} // namespace App
