#pragma once
// An on-screen stick for steering with a finger (or the mouse): held inside its box, it sets
// two input axes from where the pointer is, from -1 to 1 each, within a circle; let go, it
// clears them so the keyboard and the controller steer again.
//
// Contract: while held the axes read the stick's value through Input::GetAxis; the stick lets
// go when the pointer's button is up at the start of a frame, and when it is disabled or
// destroyed. A knob, when given, is moved to show the value.

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace TouchControls {

class TouchStick : public Engine::UI::Button {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Engine::Ref<Engine::UI::RectTransform> knob;
    /// How far the knob travels from the centre at full tilt, in pixels of the canvas.
    float knobTravel = 50;

    bool held() const { return m_Held; }
    Engine::Vector2 value() const { return m_Value; }

protected:
    void OnPress(Engine::Vector2 point, const Engine::UI::Rect& rect) override;
    bool OnDrag(Engine::Vector2 point, const Engine::UI::Rect& rect) override;
    void Update() override;
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }

private:
    void Follow(Engine::Vector2 point, const Engine::UI::Rect& rect);
    void Release();

    bool m_Held = false;
    Engine::Vector2 m_Value;
};

} // namespace TouchControls
