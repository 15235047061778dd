/*
 * Adds up the time passed in until a duration is reached, then runs the callback. Both Tick
 * versions go through AssessTime, and what they return decides whether the timer leaves the active
 * list. The constructor and SetTime both use ValidDuration, so normalizedProgress has no zero to
 * divide by.
 */
#include "core/Timer.h"

#include "core/TimedBehaviour.h"

#include <algorithm>

namespace Core::Utilities {

namespace {
constexpr float k_FallbackDuration = 0.1f;

float ValidDuration(float t) {
    return t > 0 ? t : k_FallbackDuration; // NaN lands here too
}
} // namespace

Timer::Timer(float newTime, std::function<void()> onElapsed)
    : m_Callback(std::move(onElapsed)), m_Time(ValidDuration(newTime)) {}

Timer::~Timer() {
    if (m_Owner)
        m_Owner->Forget(*this);
}

float Timer::normalizedProgress() const {
    return std::clamp(m_CurrentTime / m_Time, 0.0f, 1.0f);
}

bool Timer::Tick(float deltaTime) {
    return AssessTime(deltaTime);
}

bool Timer::AssessTime(float deltaTime) {
    m_CurrentTime += deltaTime;
    if (m_Time <= m_CurrentTime) {
        // Runs before the time is reset, so the callback still sees the full accumulated time.
        FireEvent();
        return true;
    }
    return false;
}

void Timer::Reset() {
    m_CurrentTime = 0;
}

void Timer::FireEvent() {
    if (m_Callback)
        m_Callback();
}

void Timer::SetTime(float newTime) {
    m_Time = ValidDuration(newTime);
}

bool RepeatingTimer::Tick(float deltaTime) {
    if (AssessTime(deltaTime))
        SetCurrentTime(0); // overshoot dropped: at most one firing per tick
    return false;
}

} // namespace Core::Utilities
