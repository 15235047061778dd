/*
 * Prepares a run: reads and parses the optional script, then builds the world, sends its log to a
 * file and loads the first scene. LoadScript needs no world, so a bad script can end the run
 * before a session exists.
 */
#include "app/GameSession.h"

#include "content/Content.h"
#include "engine/platform/AtomicFile.h"

#include <cstdio>

namespace App {

namespace {
Engine::WorldConfig ConfigFor(const Options& options) {
    Engine::WorldConfig config;
    config.dataFolder = options.dataDir;
    config.seed = options.seed.value_or(1);
    // Derived from the same seed, so one --seed repeats both; the XOR keeps the two values
    // different.
    config.platformSeed = options.seed.value_or(1) ^ 0x5DEECE66Dull;
    return config;
}
} // namespace

std::optional<int> LoadScript(const Options& options, std::optional<Script>& script) {
    if (options.script.empty())
        return std::nullopt;
    // The script is named by the player: a link to it is followed.
    std::error_code ec;
    auto text = Engine::ReadWholeFile(std::filesystem::canonical(options.script, ec));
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
    return std::nullopt;
}

// Members initialise in declaration order: the world must precede the log file, whose path comes
// from its data folder.
GameSession::GameSession(const Options& options, Engine::PlatformKind platform)
    : m_options(options), m_world(ConfigFor(options)),
      m_file((m_world.dataFolder() / "manehaven.log").string()),
      m_fileSink(Engine::Log::AddSink(m_file)) {
    Engine::Application::SetPlatform(platform);
}

bool GameSession::LoadFirstScene() {
    Content::RegisterAll();
    return m_world.LoadSceneNow(m_options.scene.empty() ? Content::FirstScene() : m_options.scene);
}

} // namespace App
