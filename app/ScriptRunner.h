#pragma once
// Plays a parsed script against the game: each frame, before the engine steps, every command
// whose time has come runs in file order. Held keys and axes are released when their time
// is up. The first failure ends the run, and so does a run that ends with lines not yet run
// ("script line N never ran"): a script that expects the game to end says so with
// "expect quit", and the game must then end before the next line's time (within
// k_QuitGraceSeconds when it is the last line).

#include "app/Script.h"
#include "app/ScriptHost.h"
#include "engine/platform/Log.h"

#include <optional>
#include <string>
#include <vector>

namespace App {

class ScriptRunner {
public:
    ScriptRunner(Script script, ScriptHost& host, const Engine::LogCapture& log)
        : m_script(std::move(script)), m_host(host), m_log(log) {}

    static constexpr double k_QuitGraceSeconds = 10;

    /// Runs what is due at `now` (seconds of unscaled game time). False once a command failed.
    bool Tick(double now);
    /// Called once when the run ends, `gameEnded` when the game itself quit. The failure of the
    /// run, or "" when the script was played out.
    const std::string& Finish(bool gameEnded);

    bool failed() const { return !m_failure.empty(); }
    /// "script line N: reason"
    const std::string& failure() const { return m_failure; }
    bool quitRequested() const { return m_quit; }
    /// Every command has run, nothing is held any more and no end of the game is awaited.
    bool finished() const {
        return m_next >= m_script.commands.size() && m_releases.empty() && !m_awaitedQuit;
    }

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
    // An "expect quit" waiting for the game to end by `deadline`.
    struct AwaitedQuit {
        int line;
        double deadline;
    };
    std::optional<AwaitedQuit> m_awaitedQuit;
    std::string m_failure;
    bool m_quit = false;
};

} // namespace App
