#pragma once
// A round face of coloured sectors, each with a label, that turns with its object's rotation
// about Z (a prize wheel's control turns its object; the UI's own layout ignores rotation).
//
// Sector i spans the slice [i, i + 1) × 360° / count, measured clockwise from the top of the
// face at turn 0; the turn adds to it clockwise. Labels sit on their sector's middle line,
// upright, at `labelRadius` of the face's radius, and move with the turn. The face is drawn in
// the widest circle its box holds.

#include "engine/math/Color.h"
#include "engine/ui/UIComponent.h"

#include <string>
#include <vector>

namespace Engine::UI {

struct WheelSector {
    std::string label;
    Color color = Color::white();
};

class WheelFace : public UIComponent {
public:
    WheelFace() : UIComponent(UIKind::Wheel) {}

    std::vector<WheelSector> sectors;
    Color labelColor = Color::white();
    float labelSize = 18;
    bool labelBold = true;
    /// Where labels sit, as a fraction of the radius.
    float labelRadius = 0.64f;
    Color rimColor{0.1f, 0.1f, 0.1f, 0.35f};

    /// The turn in degrees, clockwise on screen, in [0, 360): from the object's local rotation
    /// about Z (negative Z turns clockwise).
    float Turn() const;
    /// Clockwise from the top, in degrees, of the middle of sector i at the current turn.
    float SectorMiddle(int i) const;
};

} // namespace Engine::UI
