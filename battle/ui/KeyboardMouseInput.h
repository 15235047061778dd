#pragma once
// The desktop way to play a battle: the mouse places, selects and buys, the keyboard does all
// of it too.
//
//   building  mouse moves the ghost; left click buys at the pointer; right click or Backspace
//             cancels; arrow keys step the ghost a cell; Tab goes to the next area; Enter or
//             Space buys where the ghost stands
//   normal    left click selects a tower (a click on empty ground deselects), Tab the next one;
//             U upgrades and X sells the selected tower; 1 to 9 pick a tower of the build
//             list; N starts the waves
// Nothing happens while the display is paused or the game is over, and a pointer over a widget
// is left to the widget.
// The engine hands the mouse wheel to scroll views only, so zooming is on Q and E (CameraRig).

#include "battle/towers/Tower.h"
#include "battle/ui/BuildSidebar.h"
#include "battle/ui/InputSchemes.h"

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace TowerDefense::Input {

class TowerDefenseKeyboardMouseInput : public InputScheme {
public:
    Engine::Ref<UI::BuildSidebar> sidebar;

    /// A key or a mouse button went down with no finger on the screen.
    bool InUse() const override;

protected:
    void Update() override;

private:
    void UpdateBuilding(bool pointerMoved, bool overWidget);
    void UpdateNormal(bool overWidget);
    void SelectNextTower();

    Engine::Vector2 m_LastPointer{-1, -1};
    std::vector<Towers::Tower*> m_Towers; // the towers of one Tab press, kept for its storage
};

} // namespace TowerDefense::Input
