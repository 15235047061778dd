/*
 * Advances a clock in Update() while playing, and keeps the time reached when paused so that
 * Resume() carries on from there.
 */
#include "adventure/world/TimelineDirector.h"

#include "engine/time/Time.h"

namespace Adventure {

void TimelineDirector::Play() {
    m_Time = 0;
    m_State = duration > 0 ? State::Playing : State::Stopped;
}

void TimelineDirector::Pause() {
    if (m_State == State::Playing)
        m_State = State::Paused;
}

void TimelineDirector::Resume() {
    if (m_State == State::Paused)
        m_State = State::Playing;
}

void TimelineDirector::Update() {
    if (m_State != State::Playing)
        return;
    m_Time += Engine::Time::deltaTime();
    if (m_Time >= duration) {
        // Clamped so that time() ends on the duration: 0.99 + 0.02 with a duration of 1 reads 1.
        m_Time = duration;
        m_State = State::Stopped;
    }
}

} // namespace Adventure
