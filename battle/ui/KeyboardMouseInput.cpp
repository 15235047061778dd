/*
 * Turns this frame's keys and mouse buttons into calls on the battle display. Update works out
 * whether the pointer moved and whether it lies over a widget, then hands over to the building or
 * the normal handler by the display's state; in other states it does nothing. Within a handler the
 * order of the checks is the priority, and most actions that may change the state or the selection
 * return at once, so one frame does not act on both sides of the change.
 */
#include "battle/ui/KeyboardMouseInput.h"

#include "battle/ui/GameUI.h"

#include "engine/input/Input.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

namespace TowerDefense::Input {

namespace {

using Engine::Key;
using UI::GameUI;

Engine::Vector2 Pointer() {
    const Engine::Vector3 p = Engine::Input::mousePosition();
    return {p.x, p.y};
}

} // namespace

bool TowerDefenseKeyboardMouseInput::InUse() const {
    namespace In = Engine::Input;
    // Fingers are excluded first, so a touch that also shows up as a mouse button does not count
    // as use of the mouse.
    return In::touchCount() == 0 && (In::anyKeyDown() || In::GetMouseButtonDown(0) ||
                                     In::GetMouseButtonDown(1) || In::GetMouseButtonDown(2));
}

void TowerDefenseKeyboardMouseInput::Update() {
    GameUI* ui = GameUI::instance();
    if (!ui)
        return;
    const Engine::Vector2 pointer = Pointer();
    // A resting mouse must not move the ghost, or it would pull it back after every arrow key
    // step. The stored position starts at (-1, -1), so a pointer on the screen counts as moved in
    // the first frame.
    const bool moved = pointer.x != m_LastPointer.x || pointer.y != m_LastPointer.y;
    m_LastPointer = pointer;
    const bool overWidget =
        Engine::World::current().GetSystem<Engine::UI::UISystem>().IsPointerOverWidget(pointer);
    if (ui->isBuilding())
        UpdateBuilding(moved, overWidget);
    else if (ui->state() == GameUI::State::Normal)
        UpdateNormal(overWidget);
}

void TowerDefenseKeyboardMouseInput::UpdateBuilding(bool pointerMoved, bool overWidget) {
    GameUI& ui = *GameUI::instance();
    namespace In = Engine::Input;
    if (In::GetMouseButtonDown(1) || In::GetKeyDown(Key::Backspace)) {
        ui.CancelGhostPlacement();
        return;
    }
    if (pointerMoved && !overWidget)
        ui.TryMoveGhost({Pointer()}, false);
    // The pointer goes along with the purchase, so the ghost is checked at the clicked cell even
    // if the mouse did not move this frame.
    if (In::GetMouseButtonDown(0) && !overWidget) {
        ui.BuyTower({Pointer()});
        return;
    }
    // Paired by index with the keys below: Up is one cell along +y, Left one along -x. Two arrows
    // pressed in the same frame both take effect.
    const Core::Utilities::IntVector2 steps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    const Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right};
    for (int i = 0; i < 4; ++i)
        if (In::GetKeyDown(keys[i]))
            ui.MoveGhostBy(steps[i]);
    if (In::GetKeyDown(Key::Tab))
        ui.MoveGhostToNextArea();
    // Comes after the steps, so a purchase pressed together with an arrow key is made at the new
    // cell.
    if (In::GetKeyDown(Key::Enter) || In::GetKeyDown(Key::Space))
        ui.BuyTower();
}

void TowerDefenseKeyboardMouseInput::UpdateNormal(bool overWidget) {
    GameUI& ui = *GameUI::instance();
    namespace In = Engine::Input;
    if (In::GetMouseButtonDown(0) && !overWidget) {
        // Kept to tell a click that picked another tower from one that left the selection as it
        // was. With nothing selected before, there is nothing to undo.
        Towers::Tower* before = ui.currentSelectedTower();
        ui.TrySelectTower({Pointer()});
        if (before && ui.currentSelectedTower() == before)
            ui.DeselectTower(); // a second click on the same tower, or a click beside it
        return;
    }
    if (In::GetKeyDown(Key::Tab)) {
        SelectNextTower();
        return;
    }
    if (ui.currentSelectedTower()) {
        if (In::GetKeyDown(Key::U)) {
            ui.UpgradeSelectedTower();
            return;
        }
        if (In::GetKeyDown(Key::X)) {
            ui.SellSelectedTower();
            return;
        }
    }
    UI::BuildSidebar* list = sidebar.get();
    if (!list)
        return;
    if (In::GetKeyDown(Key::N))
        list->StartWaveButtonPressed();
    // Key 1 picks entry 0 and key 9 entry 8; keys beyond the list's length do nothing. The sum
    // relies on the digit keys having consecutive values.
    for (int i = 0; i < 9 && i < int(list->towers.size()); ++i)
        if (In::GetKeyDown(static_cast<Key>(int(Key::Alpha1) + i))) {
            list->BuildTower(list->towers[size_t(i)]);
            return;
        }
}

void TowerDefenseKeyboardMouseInput::SelectNextTower() {
    GameUI& ui = *GameUI::instance();
    m_Towers.clear();
    Engine::FindObjectsOfType(m_Towers);
    if (m_Towers.empty())
        return;
    // Stays 0 when no tower is selected, so the first one found is taken. With three towers and
    // the last selected, (2 + 1) % 3 wraps to 0.
    size_t next = 0;
    for (size_t i = 0; i < m_Towers.size(); ++i)
        if (m_Towers[i] == ui.currentSelectedTower())
            next = (i + 1) % m_Towers.size();
    Towers::Tower& tower = *m_Towers[next];
    // Drops the raw pointers but keeps the capacity, so none outlives the key press. The reference
    // above is to the tower itself, not to the list's entry, and stays good.
    m_Towers.clear();
    ui.SelectTower(tower);
}

} // namespace TowerDefense::Input
