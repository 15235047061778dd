#include "app/HeadlessRunner.h"

#include "content/Content.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <cstdio>
#include <memory>

namespace App {

int RunHeadless(const Options& options) {
    Engine::WorldConfig config;
    config.dataFolder = options.dataDir;
    config.seed = options.seed.value_or(1);
    config.platformSeed = options.seed.value_or(1) ^ 0x5DEECE66Dull;
    Engine::World world(std::move(config));
    Engine::Application::SetPlatform(Engine::PlatformKind::Headless);
    Engine::FileLogSink file((world.dataFolder() / "manehaven.log").string());
    auto fileSink = Engine::Log::AddSink(file);

    Content::RegisterAll();
    std::string first = options.scene.empty() ? Content::FirstScene() : options.scene;
    if (!world.LoadSceneNow(first))
        return 1;

    // Without a budget a headless run plays ten seconds: it never hangs a script or CI.
    int64_t frames = options.frames ? *options.frames
                     : options.seconds
                         ? int64_t(*options.seconds / double(options.dt) + 0.5)
                         : int64_t(10.0 / double(options.dt) + 0.5);
    for (int64_t i = 0; i < frames && !world.quitRequested(); ++i)
        world.Step(options.dt);
    Engine::Log::Info("[APP] Headless run ended after " + std::to_string(world.time().frameCount) +
                      " frames");
    return 0;
}

} // namespace App
