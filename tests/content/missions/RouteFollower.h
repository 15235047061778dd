#pragma once
// Rides a horse through a list of points the way a player would: only through the "Vertical"
// and "Horizontal" axes, steering at the next point each frame, and, given the obstacles on
// the way, galloping at one straight ahead (left shift) and asking for the jump (space) a few
// metres short of it. It also keeps what it pressed, frame by frame, so a ride can be written
// out as a script.

#include "engine/input/InputSystem.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace RideTesting {

struct Press {
    float vertical = 0;
    float horizontal = 0;
    bool gallop = false;
    bool jump = false;
    bool operator==(const Press&) const = default;
};

/// Presses, one per frame from `startFrame` on (at 1/60 s), as script `axis`, `hold LeftShift`
/// and `key Space` lines, with extra lines given by frame (clicks) merged in time order.
std::string ScriptOf(const std::vector<Press>& presses, int startFrame,
                     const std::vector<std::pair<int, std::string>>& extra = {});

class RouteFollower {
public:
    RouteFollower(Engine::InputSystem& input, std::vector<Engine::Vector3> points,
                  float reach = 1.6f)
        : m_input(input), m_points(std::move(points)), m_reach(reach) {}

    /// Obstacles on the way (their middles), to gallop at and jump.
    void JumpOver(std::vector<Engine::Vector3> obstacles) {
        m_obstacles = std::move(obstacles);
        m_jumped.assign(m_obstacles.size(), false);
    }

    /// Before each frame: looks at the horse and sets the axes (and keys) for the frame.
    void Steer(const Engine::Transform& horse) {
        const Engine::Vector3 at = horse.position();
        while (m_next < m_points.size() && Flat(m_points[m_next] - at) < m_reach)
            ++m_next;
        Press press;
        if (m_next < m_points.size()) {
            const Engine::Vector3 to = m_points[m_next] - at;
            const Engine::Vector3 forward = horse.forward();
            float turn = (std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z)) * 57.2957795f;
            while (turn > 180)
                turn -= 360;
            while (turn < -180)
                turn += 360;
            press.horizontal = turn > 3 ? 1.0f : turn < -3 ? -1.0f : 0.0f;
            press.vertical = std::fabs(turn) > 50 ? 0.5f : 1.0f;
            LookForJumps(horse, press);
        }
        m_input.SetAxis("Horizontal", press.horizontal);
        m_input.SetAxis("Vertical", press.vertical);
        if (press.gallop)
            m_input.PressKey(Engine::Key::LeftShift);
        else
            m_input.ReleaseKey(Engine::Key::LeftShift);
        if (press.jump)
            m_input.PressKey(Engine::Key::Space);
        else
            m_input.ReleaseKey(Engine::Key::Space);
        m_presses.push_back(press);
    }
    bool done() const { return m_next >= m_points.size(); }
    size_t reached() const { return m_next; }
    const std::vector<Press>& presses() const { return m_presses; }

    /// The presses as script lines: `axis` commands from `startFrame` on, at 1/60 s frames.
    std::string Script(int startFrame) const { return ScriptOf(m_presses, startFrame); }

private:
    static float Flat(Engine::Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    // An obstacle straight ahead: gallop at it from k_GallopFrom metres, jump from k_JumpFrom.
    void LookForJumps(const Engine::Transform& horse, Press& press) {
        constexpr float k_GallopFrom = 16, k_JumpFrom = 6.5f, k_Ahead = 0.9f; // cos 25 degrees
        const Engine::Vector3 forward = horse.forward();
        for (size_t i = 0; i < m_obstacles.size(); ++i) {
            const Engine::Vector3 to = m_obstacles[i] - horse.position();
            const float d = Flat(to);
            const float facing = (to.x * forward.x + to.z * forward.z) / std::max(d, 1e-3f);
            if (d > k_GallopFrom || facing < k_Ahead)
                continue;
            press.gallop = true; // on to the take-off, which the horse picks
            if (!m_jumped[i] && d < k_JumpFrom) {
                press.jump = true;
                m_jumped[i] = true;
            }
        }
    }

    Engine::InputSystem& m_input;
    std::vector<Engine::Vector3> m_points;
    float m_reach;
    size_t m_next = 0;
    std::vector<Engine::Vector3> m_obstacles;
    std::vector<bool> m_jumped;
    std::vector<Press> m_presses;
};

inline std::string ScriptOf(const std::vector<Press>& m_presses, int startFrame,
                            const std::vector<std::pair<int, std::string>>& extra) {
    // A command read before frame i holds from frame i on; giving it half a frame early and
    // releasing half a frame early keeps every change on its frame.
    std::vector<std::pair<size_t, std::string>> lines;
    // Zeros are written too: a cleared axis would ease back from its last value, as a key does.
    const auto emit = [&](const char* axis, float value, size_t from, size_t count) {
        char line[128];
        std::snprintf(line, sizeof line, "at %.4f axis %s %g %.4f\n",
                      (double(startFrame) + double(from) - 0.5) / 60.0, axis, double(value),
                      (double(count) - 0.5) / 60.0);
        lines.emplace_back(from, line);
    };
    for (int which = 0; which < 2; ++which) {
        const char* axis = which == 0 ? "Vertical" : "Horizontal";
        const auto value = [which](const Press& p) {
            return which == 0 ? p.vertical : p.horizontal;
        };
        size_t from = 0;
        for (size_t i = 1; i <= m_presses.size(); ++i)
            if (i == m_presses.size() || value(m_presses[i]) != value(m_presses[from])) {
                emit(axis, value(m_presses[from]), from, i - from);
                from = i;
            }
    }
    // Gallops as key holds, jumps as taps (down for the frame, up at the next).
    for (size_t from = 0; from < m_presses.size(); ++from) {
        char line[96];
        if (m_presses[from].jump) {
            std::snprintf(line, sizeof line, "at %.4f key Space\n",
                          (double(startFrame) + double(from) - 0.5) / 60.0);
            lines.emplace_back(from, line);
        }
        if (m_presses[from].gallop && (from == 0 || !m_presses[from - 1].gallop)) {
            size_t to = from;
            while (to < m_presses.size() && m_presses[to].gallop)
                ++to;
            std::snprintf(line, sizeof line, "at %.4f hold LeftShift %.4f\n",
                          (double(startFrame) + double(from) - 0.5) / 60.0,
                          (double(to - from) - 0.5) / 60.0);
            lines.emplace_back(from, line);
        }
    }
    for (const auto& [frame, command] : extra) {
        char at[32];
        std::snprintf(at, sizeof at, "at %.4f ", (double(frame) - 0.5) / 60.0);
        lines.emplace_back(size_t(frame - startFrame), at + command + "\n");
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& [frame, line] : lines)
        out += line;
    return out;
}

} // namespace RideTesting
