#pragma once
// Plays a parsed script against the game: each frame, before the engine steps, every command
// whose time has come runs in file order. Held keys and axes are released when their time
// is up. The first failure ends the run.

#include "app/Script.h"
#include "app/ScriptHost.h"
#include "engine/platform/Log.h"

#include <string>
#include <vector>

namespace App {

class ScriptRunner {
public:
    ScriptRunner(Script script, ScriptHost& host, const Engine::LogCapture& log)
        : m_script(std::move(script)), m_host(host), m_log(log) {}

    /// Runs what is due at `now` (seconds of unscaled game time). False once a command failed.
    bool Tick(double now);

    bool failed() const { return !m_failure.empty(); }
    /// "script line N: reason"
    const std::string& failure() const { return m_failure; }
    bool quitRequested() const { return m_quit; }
    /// Every command has run and nothing is held any more.
    bool finished() const { return m_next >= m_script.commands.size() && m_releases.empty(); }

private:
    std::string Run(const ScriptCommand& cmd, double now);
    std::string RunExpect(const ScriptCommand& cmd);

    struct Release {
        double at;
        bool isAxis;
        std::string name;
    };
    Script m_script;
    ScriptHost& m_host;
    const Engine::LogCapture& m_log;
    size_t m_next = 0;
    std::vector<Release> m_releases;
    std::string m_failure;
    bool m_quit = false;
};

} // namespace App
