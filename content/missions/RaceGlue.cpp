/*
 * Moves the rival riders along their waypoints and keeps the finish order. A started RivalRider
 * advances in Update and reports its name to RaceStandings once, on reaching its last waypoint.
 * The player's finish goes into the same list, so the order of the calls is the ranking, and Show
 * rewrites the labels after each entry.
 */
#include "content/missions/RaceGlue.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Content::Missions {

void RivalRider::Update() {
    auto* animator = GetComponent<Engine::Animator>();
    const bool moving = m_Running && !m_Finished;
    if (animator)
        animator->SetFloat("Speed", moving ? speed : 0.0f);
    if (!moving)
        return;
    Engine::Transform& t = transform();
    Engine::Vector3 at = t.position();
    float step = speed * Engine::Time::deltaTime();
    // The frame's distance can span several waypoints: with 0.5 to go and a waypoint 0.2 away, 0.3
    // is left for the next. The divisions below are reached only with d above a positive step.
    while (step > 0 && m_Next < waypoints.size()) {
        const Engine::Vector3 goal = waypoints[m_Next];
        const float dx = goal.x - at.x, dz = goal.z - at.z;
        const float d = std::hypot(dx, dz);
        if (d <= step) {
            at.x = goal.x;
            at.z = goal.z;
            step -= d;
            ++m_Next;
            continue;
        }
        at.x += dx / d * step;
        at.z += dz / d * step;
        t.SetRotation(Engine::Quaternion::LookRotation({dx, 0, dz}));
        step = 0;
    }
    if (groundAt)
        at.y = groundAt(at.x, at.z);
    t.SetPosition(at);
    if (m_Next >= waypoints.size()) {
        m_Finished = true;
        if (RaceStandings* s = standings.get())
            s->RivalFinished(riderName);
    }
}

std::string RaceStandings::Ordinal(int place) {
    static const char* const k_Suffix[] = {"th", "st", "nd", "rd"};
    const int tens = place % 100;
    const int last = place % 10;
    // 11 to 13 take "th" despite their last digit: 112 gives "112th", 22 gives "22nd".
    const char* suffix = (tens >= 11 && tens <= 13) || last > 3 ? k_Suffix[0] : k_Suffix[last];
    return std::to_string(place) + suffix;
}

void RaceStandings::RivalFinished(const std::string& name) {
    m_Order.push_back(name);
    Show();
}

void RaceStandings::PlayerFinished() {
    if (m_PlayerPlace > 0)
        return;
    // Two rivals already listed give place 3.
    m_PlayerPlace = static_cast<int>(m_Order.size()) + 1;
    m_Order.push_back("You");
    Show();
}

void RaceStandings::Show() {
    if (m_PlayerPlace > 0 && placeText)
        placeText->text = "You finished " + Ordinal(m_PlayerPlace) + "!";
    if (!orderText)
        return;
    std::string lines;
    for (size_t i = 0; i < m_Order.size(); ++i)
        lines += Ordinal(static_cast<int>(i) + 1) + "  " + m_Order[i] + "\n";
    orderText->text = lines;
}

} // namespace Content::Missions
