/*
 * Switches the battle's state and sets the global time scale to match, then notifies listeners.
 */
#include "ui/menus/modes/GameUIStandIn.h"

#include "engine/platform/Errors.h"
#include "engine/time/Time.h"

namespace TowerDefense::UI::HUD {

namespace {
bool Freezes(GameUIStandIn::State s) {
    return s == GameUIStandIn::State::Paused || s == GameUIStandIn::State::GameOver;
}
} // namespace

void GameUIStandIn::SetState(State newState) {
    if (newState == m_State)
        return;
    if (static_cast<int>(newState) < 0 || static_cast<int>(newState) > 4)
        throw Engine::ArgumentOutOfRangeError("Not a state of the battle display", "newState");
    // Going from Paused to GameOver sets the scale to 1 and then to 0, so the battle stays frozen.
    if (Freezes(m_State))
        Engine::Time::SetTimeScale(1);
    if (Freezes(newState))
        Engine::Time::SetTimeScale(0);
    const State old = m_State;
    m_State = newState;
    // Raised last, so a listener reading state() or the time scale sees the new values.
    stateChanged.Raise(old, newState);
}

} // namespace TowerDefense::UI::HUD
