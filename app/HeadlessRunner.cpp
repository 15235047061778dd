#include "app/HeadlessRunner.h"

#include "app/GameScriptHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "content/Content.h"
#include "engine/AtomicFile.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace App {

int RunHeadless(const Options& options) {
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

    Engine::WorldConfig config;
    config.dataFolder = options.dataDir;
    config.seed = options.seed.value_or(1);
    config.platformSeed = options.seed.value_or(1) ^ 0x5DEECE66Dull;
    Engine::World world(std::move(config));
    Engine::Application::SetPlatform(Engine::PlatformKind::Headless);
    Engine::FileLogSink file((world.dataFolder() / "manehaven.log").string());
    auto fileSink = Engine::Log::AddSink(file);
    Engine::LogCapture log; // what "expect log" reads

    Content::RegisterAll();
    std::string first = options.scene.empty() ? Content::FirstScene() : options.scene;
    if (!world.LoadSceneNow(first))
        return 1;

    GameScriptHost host;
    std::optional<ScriptRunner> runner;
    if (script)
        runner.emplace(std::move(*script), host, log);

    // Without a budget a run plays ten seconds, or a script until its last command has run:
    // it never hangs a script or CI.
    bool budgeted = options.frames || options.seconds;
    double defaultSeconds = runner ? 3600.0 : 10.0;
    int64_t frames = options.frames    ? *options.frames
                     : options.seconds ? int64_t(*options.seconds / double(options.dt) + 0.5)
                                       : int64_t(defaultSeconds / double(options.dt) + 0.5);
    for (int64_t i = 0; i < frames && !world.quitRequested(); ++i) {
        if (runner) {
            if (!runner->Tick(world.time().unscaledTime)) {
                std::fprintf(stderr, "%s\n", runner->failure().c_str());
                if (options.dumpUi)
                    std::printf("%s", host.DumpUi().c_str());
                return 1;
            }
            if (runner->quitRequested() || (!budgeted && runner->finished()))
                break;
        }
        world.Step(options.dt);
    }
    if (options.dumpUi)
        std::printf("%s", host.DumpUi().c_str());
    Engine::Log::Info("[APP] Headless run ended after " + std::to_string(world.time().frameCount) +
                      " frames");
    return 0;
}

} // namespace App
