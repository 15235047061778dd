#pragma once
// What the pause menu needs of the battle heads-up display: its state, a way to set it and the
// notification of its changes. The battle display implements it and registers itself, so the
// pause menu reaches it without knowing the battle at all.
//
// Contract: current() is the registered display while the component that registered it lives,
// else null (a destroyed display reads as absent, never dangles). A later registration while
// one lives is refused, as for any scene singleton.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

namespace TowerDefense::UI::HUD {

class BattleDisplay {
public:
    enum class State { Normal = 0, Building = 1, Paused = 2, GameOver = 3, BuildingWithDrag = 4 };

    /// Raised after every change, with the old and the new state.
    Engine::Event<State, State> stateChanged;

    virtual State state() const = 0;
    virtual void SetState(State newState) = 0;

    /// The live display, or null.
    static BattleDisplay* current();

protected:
    BattleDisplay() = default;
    ~BattleDisplay() = default;
    BattleDisplay(const BattleDisplay&) = delete;
    BattleDisplay& operator=(const BattleDisplay&) = delete;

    /// `owner` is the component that is this display; false when another one lives.
    bool RegisterDisplay(Engine::Component& owner);
    void UnregisterDisplay();

private:
    static inline Engine::Ref<Engine::Component> s_Owner;
    static inline BattleDisplay* s_Display = nullptr;
};

} // namespace TowerDefense::UI::HUD
