/*
 * Reads and adjusts the current world's TimeState, which holds all the values; nothing is cached
 * here. While inFixedStep is set, the scaled time and delta switch to their fixed-step
 * counterparts, whereas the unscaled ones stay the same. The setters check their input and keep
 * the old value when they refuse it, except the target frame rate, which is stored as given.
 */
#include "engine/time/Time.h"

#include "engine/platform/Log.h"
#include "engine/time/TimeServices.h"

#include <cmath>

namespace Engine::Time {

namespace {
TimeState& State() {
    return TimeServices::current().time();
}
} // namespace

float deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float time() {
    return float(State().inFixedStep ? State().fixedTime : State().time);
}
float unscaledTime() {
    return float(State().unscaledTime);
}
double timeAsDouble() {
    return State().inFixedStep ? State().fixedTime : State().time;
}
double unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float timeScale() {
    return State().timeScale;
}
void SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN fails it too; zero passes and stops scaled time.
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Error("[TIME] Refused a time scale that is negative or not finite");
        return;
    }
    State().timeScale = scale;
}
float fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Error("[TIME] Refused a fixed step that is not positive");
        return;
    }
    State().fixedDeltaTime = seconds;
}
uint64_t frameCount() {
    return State().frameCount;
}
int targetFrameRate() {
    return State().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}

} // namespace Engine::Time
