/*
 * Turns a pointer inside a box into two input axes. Press and drag both go through Follow, which
 * stores the value, sets the axes and moves the knob; Release undoes all three.
 */
#include "packages/touchcontrols/TouchStick.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace TouchControls {

void TouchStick::OnPress(Engine::Vector2 point, const Engine::UI::Rect& rect) {
    Follow(point, rect);
}

bool TouchStick::OnDrag(Engine::Vector2 point, const Engine::UI::Rect& rect) {
    Follow(point, rect);
    return true; // the stick follows the drag itself
}

void TouchStick::Update() {
    // The button is polled, so a release outside the box is noticed too.
    if (m_Held && !Engine::Input::GetMouseButton(0))
        Release();
}

void TouchStick::Follow(Engine::Vector2 point, const Engine::UI::Rect& rect) {
    // At least 1, so an empty box never divides by zero.
    const float halfW = std::max(rect.width * 0.5f, 1.0f);
    const float halfH = std::max(rect.height * 0.5f, 1.0f);
    // In a box at x 100 and 200 wide, a pointer at x 250 gives (250 - 200) / 100 = 0.5.
    Engine::Vector2 v{(point.x - (rect.x + halfW)) / halfW, (point.y - (rect.y + halfH)) / halfH};
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        return;
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 1) // full tilt is the circle's edge, whatever the direction
        v = {v.x / length, v.y / length};
    m_Value = v;
    m_Held = true;
    auto& input = Engine::World::current().GetSystem<Engine::InputSystem>();
    input.SetAxis(horizontalAxis, v.x);
    input.SetAxis(verticalAxis, v.y);
    if (knob)
        knob->anchoredPosition = {v.x * knobTravel, v.y * knobTravel};
}

void TouchStick::Release() {
    // An idle stick must not clear axes it does not hold.
    if (!m_Held)
        return;
    m_Held = false;
    m_Value = {};
    auto& input = Engine::World::current().GetSystem<Engine::InputSystem>();
    input.ClearAxis(horizontalAxis);
    input.ClearAxis(verticalAxis);
    if (knob)
        knob->anchoredPosition = {};
}

} // namespace TouchControls
