/*
 * Keeps one display reachable through a static pointer, which counts only while the weak reference
 * to its owner is alive.
 */
#include "ui/menus/modes/BattleDisplay.h"

namespace TowerDefense::UI::HUD {

BattleDisplay* BattleDisplay::current() {
    return s_Owner.get() ? s_Display : nullptr;
}

bool BattleDisplay::RegisterDisplay(Engine::Component& owner) {
    if (current() && current() != this)
        return false;
    s_Owner = Engine::Ref<Engine::Component>(owner);
    s_Display = this;
    return true;
}

void BattleDisplay::UnregisterDisplay() {
    // A display that was refused registration must not clear the slot of the one that holds it.
    if (s_Display != this)
        return;
    s_Owner.Reset();
    s_Display = nullptr;
}

} // namespace TowerDefense::UI::HUD
