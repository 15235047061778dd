/*
 * Plays the commands against the host as game time passes. Each Tick first checks an awaited end
 * of the game, then lets go of keys and axes whose time is up, then runs the commands that are
 * due. Run passes a command to the host and queues a release for what it pressed; RunExpect
 * compares state, or notes that the game should end. An empty string means success throughout, and
 * the first other one becomes m_failure, which stops later Ticks. Finish judges what is left when
 * the run ends.
 */
#include "app/ScriptRunner.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace App {

namespace {
std::string NotEnded(int line) {
    return "script line " + std::to_string(line) + ": the game did not end";
}
} // namespace

bool ScriptRunner::Tick(double now) {
    if (failed())
        return false;
    if (m_awaitedQuit && now + 1e-9 >= m_awaitedQuit->deadline) {
        m_failure = NotEnded(m_awaitedQuit->line);
        return false;
    }
    // Releases first: a key held for 1 s and pressed again at that moment goes up, then down.
    for (size_t i = 0; i < m_releases.size();) {
        if (m_releases[i].at <= now + 1e-9) {
            // Copied because the erase destroys the entry while its name is still needed. The
            // index stays put, as the next entry moves into its place.
            Release r = m_releases[i];
            m_releases.erase(m_releases.begin() + long(i));
            std::string why = r.isAxis ? m_host.Axis(r.name, 0, false) : m_host.Key(r.name, false);
            if (!why.empty()) {
                m_failure = "releasing " + r.name + ": " + why;
                return false;
            }
        } else {
            ++i;
        }
    }
    while (m_next < m_script.commands.size() && m_script.commands[m_next].at <= now + 1e-9) {
        // Reached when "expect quit" ran earlier in this same loop and the following line is
        // already due, for example when both have the same time.
        if (m_awaitedQuit) { // the next line's time came and the game goes on
            m_failure = NotEnded(m_awaitedQuit->line);
            return false;
        }
        // Advanced before Run, since RunExpect reads the command at m_next as the one that
        // follows.
        const ScriptCommand& cmd = m_script.commands[m_next++];
        std::string why = Run(cmd, now);
        if (!why.empty()) {
            m_failure = "script line " + std::to_string(cmd.line) + ": " + why;
            return false;
        }
        // Commands due in this frame after the quit are left unrun.
        if (m_quit)
            break;
    }
    return true;
}

// Indexes arguments without checks, relying on the counts ParseScript enforced. A verb not matched
// here can only be "expect".
std::string ScriptRunner::Run(const ScriptCommand& cmd, double now) {
    const auto& a = cmd.args;
    const std::string& v = cmd.verb;
    if (v == "click")
        return m_host.Click(a[0]);
    if (v == "click-label")
        return m_host.ClickLabel(a[0]);
    if (v == "key") {
        // A tap: down now, up on the next frame.
        std::string why = m_host.Key(a[0], true);
        // The offset is larger than Tick's tolerance, so a Tick at an unchanged time leaves the
        // key down. A press the host refused queues no release.
        if (why.empty())
            m_releases.push_back({now + 1e-6, false, a[0]});
        return why;
    }
    if (v == "hold") {
        double seconds = 0;
        std::string why = ScriptNumber(a[1], seconds);
        if (why.empty())
            why = m_host.Key(a[0], true);
        // Counted from the frame the command ran, not from its written time: a hold of 1 s written
        // at 2 but run at 2.01 ends at 3.01.
        if (why.empty())
            m_releases.push_back({now + seconds, false, a[0]});
        return why;
    }
    if (v == "axis") {
        float value = 0;
        double seconds = 0;
        std::string why = ScriptNumber(a[1], value);
        // Both numbers are converted before the host is called, so a bad one cannot leave the axis
        // held with no release queued.
        if (why.empty())
            why = ScriptNumber(a[2], seconds);
        if (why.empty())
            why = m_host.Axis(a[0], value, true);
        if (why.empty())
            m_releases.push_back({now + seconds, true, a[0]});
        return why;
    }
    if (v == "type")
        return m_host.Type(a[0], a[1]);
    if (v == "grant") {
        int32_t amount = 0;
        std::string why = ScriptNumber(a[1], amount);
        return why.empty() ? m_host.Grant(a[0], amount) : why;
    }
    if (v == "complete-level") {
        int32_t stars = 0, score = 0;
        std::string why = ScriptNumber(a[1], stars);
        if (why.empty())
            why = ScriptNumber(a[2], score);
        return why.empty() ? m_host.CompleteLevel(a[0], stars, score) : why;
    }
    if (v == "screenshot")
        return m_host.Screenshot(a[0]);
    if (v == "quit") {
        // Only raises the flag that quitRequested() reports; ending the run is up to the caller.
        m_quit = true;
        return "";
    }
    return RunExpect(cmd);
}

// An earlier failure wins. When an awaited end did come, lines after the "expect quit" are not
// reported as unrun.
const std::string& ScriptRunner::Finish(bool gameEnded) {
    if (failed())
        return m_failure;
    if (m_awaitedQuit) {
        if (!gameEnded)
            m_failure = NotEnded(m_awaitedQuit->line);
    } else if (m_next < m_script.commands.size()) {
        m_failure = "script line " + std::to_string(m_script.commands[m_next].line) + " never ran";
    }
    return m_failure;
}

// An expectation is tested once, on the frame its line runs; only "quit" waits.
std::string ScriptRunner::RunExpect(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const std::string& kind = a[0];
    if (kind == "quit") {
        // m_next already points past this command. A last line at 30 gives a deadline of 40; with
        // a following line at 35 the deadline is 35.
        const bool last = m_next >= m_script.commands.size();
        m_awaitedQuit = AwaitedQuit{cmd.line, last ? cmd.at + k_QuitGraceSeconds
                                                   : m_script.commands[m_next].at};
        return "";
    }
    if (kind == "label")
        return m_host.ExpectLabel(a[1]);
    if (kind == "page")
        return m_host.ExpectPage(a[1]);
    if (kind == "active")
        return m_host.ExpectActive(a[1], a[2] == "true");
    if (kind == "coins" || kind == "spins" || kind == "gems") {
        int32_t amount = 0;
        std::string why = ScriptNumber(a[1], amount);
        return why.empty() ? m_host.ExpectCurrency(kind, amount) : why;
    }
    if (kind == "log")
        return m_log.Contains(a[1]) ? "" : "no log line contains \"" + a[1] + "\"";
    // pref int|float|string <key> <value>
    const std::string& type = a[1];
    const std::string& key = a[2];
    const std::string& want = a[3];
    int32_t expectedInt = 0;
    float expectedFloat = 0;
    const std::string why = type == "int"     ? ScriptNumber(want, expectedInt)
                            : type == "float" ? ScriptNumber(want, expectedFloat)
                                              : std::string();
    if (!why.empty())
        return why;
    Engine::PreferenceStore& prefs = Engine::World::current().prefs();
    if (!prefs.HasKey(key))
        return "no preference key \"" + key + "\"";
    // Reading with two different defaults tells a stored value of another type from a match.
    if (type == "int") {
        int32_t lo = prefs.GetInt(key, INT32_MIN), hi = prefs.GetInt(key, INT32_MAX);
        if (lo != hi)
            return "preference " + key + " is not an int";
        return lo == expectedInt
                   ? ""
                   : "preference " + key + " is " + std::to_string(lo) + ", expected " + want;
    }
    if (type == "float") {
        // NaN as the default marks a value that is not a float, so one read is enough here.
        float got = prefs.GetFloat(key, NAN);
        if (std::isnan(got))
            return "preference " + key + " is not a float";
        // The tolerance is relative above 1 and absolute below: about 0.01 for a stored 1000,
        // 0.00001 for 0.5.
        return std::fabs(got - expectedFloat) <= 1e-5f * std::max(1.0f, std::fabs(got))
                   ? ""
                   : "preference " + key + " is " + std::to_string(got) + ", expected " + want;
    }
    std::string got = prefs.GetString(key, "\x01");
    if (got != prefs.GetString(key, "\x02"))
        return "preference " + key + " is not a string";
    return got == want ? ""
                       : "preference " + key + " is \"" + got + "\", expected \"" + want + "\"";
}

} // namespace App
