#pragma once
// What every run of the game sets up, in a window or headless: the script, the world with its
// log file, the content and the first scene.

#include "app/CommandLine.h"
#include "app/Script.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

#include <optional>

namespace App {

/// Reads and parses the run's script, if any. On failure prints why and returns the exit code
/// (2 for an unreadable file, 1 for a bad script); nothing when the run can go on.
std::optional<int> LoadScript(const Options& options, std::optional<Script>& script);

class GameSession {
public:
    GameSession(const Options& options, Engine::PlatformKind platform);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Registers the content and builds --scene, or the first scene. False (logged) when the
    /// scene is unknown.
    bool LoadFirstScene();

    Engine::World& world() { return m_world; }
    /// Every log line of the run, for "expect log".
    const Engine::LogCapture& log() const { return m_log; }

private:
    const Options& m_options;
    Engine::World m_world;
    Engine::FileLogSink m_file;
    Engine::Log::SinkRegistration m_fileSink;
    Engine::LogCapture m_log;
};

} // namespace App
