/*
 * Turns presses on UI elements into named buttons and axes of the input system, so code that reads
 * input by name needs no touch handling. Each control remembers that it is held; a click, a
 * disable or an Update that finds no pointer down ends the hold.
 */
#include "adventure/player/TouchControls.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace Adventure {

namespace {
Engine::InputSystem& Feed() {
    return Engine::World::current().GetSystem<Engine::InputSystem>();
}
// The finger (or the mouse standing in for it) is still down somewhere.
bool PointerHeld() {
    return Engine::Input::GetMouseButton(0) || Engine::Input::touchCount() > 0;
}
} // namespace

void TouchButton::OnPress(Engine::Vector2, const Engine::UI::Rect&) {
    // A press the input system refuses leaves the button unheld, so Release sends nothing for it.
    if (!m_Held && Feed().PressButton(buttonName))
        m_Held = true;
}

void TouchButton::OnClick(Engine::UI::UISystem& ui) {
    Release();
    Button::OnClick(ui);
}

void TouchButton::Update() {
    if (m_Held && !PointerHeld())
        Release();
}

void TouchButton::OnDisable() {
    Release();
}

void TouchButton::Release() {
    // Several paths lead here; the flag lets one press send one release.
    if (m_Held)
        Feed().ReleaseButton(buttonName);
    m_Held = false;
}

void TouchStick::OnPress(Engine::Vector2 point, const Engine::UI::Rect& rect) {
    m_Held = true;
    Follow(point, rect);
}

bool TouchStick::OnDrag(Engine::Vector2 point, const Engine::UI::Rect& rect) {
    Follow(point, rect);
    return true;
}

void TouchStick::Follow(Engine::Vector2 point, const Engine::UI::Rect& rect) {
    const Engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // The shorter side sets the reach, and the floor of 1 prevents division by zero. In a 200 by
    // 160 rect the reach is 80, so a finger 40 right of centre gives x = 0.5.
    const float reach = std::max(1.0f, std::min(rect.width, rect.height) / 2);
    Engine::Vector2 v = (point - centre) / reach;
    if (v.sqrMagnitude() > 1)
        v = v.normalized();
    m_Value = v;
    Feed().SetAxis(horizontalAxis, v.x);
    Feed().SetAxis(verticalAxis, v.y);
}

void TouchStick::OnClick(Engine::UI::UISystem& ui) {
    Release();
    Button::OnClick(ui);
}

void TouchStick::Update() {
    if (m_Held && !PointerHeld())
        Release();
}

void TouchStick::OnDisable() {
    Release();
}

void TouchStick::Release() {
    if (!m_Held)
        return;
    m_Held = false;
    m_Value = {};
    Feed().ClearAxis(horizontalAxis);
    Feed().ClearAxis(verticalAxis);
}

} // namespace Adventure
