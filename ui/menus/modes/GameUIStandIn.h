#pragma once
// A stand-in for the battle display: only its state and pause, the part of the battle heads-up
// display that the play scenes and the pause menu use, with the full display's interface for
// that part (it has no building, tower selection or ghosts).
//
// Contract of SetState(newState): nothing when already in that state; leaving Paused or
// GameOver sets the time scale back to 1; entering either sets it to 0 (the battle freezes);
// then the state changes and stateChanged(old, new) is raised. A value outside the states is
// an out-of-range error on "newState".

#include "core/Singleton.h"
#include "engine/scene/Events.h"

namespace TowerDefense::UI::HUD {

class GameUIStandIn : public Core::Utilities::Singleton<GameUIStandIn> {
public:
    enum class State { Normal = 0, Building = 1, Paused = 2, GameOver = 3, BuildingWithDrag = 4 };

    /// Raised after every change, with the old and the new state.
    Engine::Event<State, State> stateChanged;

    State state() const { return m_State; }
    void SetState(State newState);
    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }
    void GameOver() { SetState(State::GameOver); }

private:
    State m_State = State::Normal;
};

} // namespace TowerDefense::UI::HUD
