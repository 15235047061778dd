#pragma once
// On-screen controls for touch screens. A TouchButton holds a named input button ("Jump",
// "Fire1") down while a finger rests on it; a TouchStick drives the "Horizontal" and
// "Vertical" axes by how far the finger is from its centre. Both let go when the finger lifts,
// wherever it lifts.

#include "engine/ui/Button.h"

#include <string>

namespace Adventure {

class TouchButton : public Engine::UI::Button {
public:
    std::string buttonName;
    bool held() const { return m_Held; }

protected:
    void OnPress(Engine::Vector2 point, const Engine::UI::Rect& rect) override;
    void OnClick(Engine::UI::UISystem& ui) override;
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    bool m_Held = false;
};

class TouchStick : public Engine::UI::Button {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Engine::Vector2 value() const { return m_Value; }

protected:
    void OnPress(Engine::Vector2 point, const Engine::UI::Rect& rect) override;
    bool OnDrag(Engine::Vector2 point, const Engine::UI::Rect& rect) override;
    void OnClick(Engine::UI::UISystem& ui) override;
    void Update() override;
    void OnDisable() override;

private:
    void Follow(Engine::Vector2 point, const Engine::UI::Rect& rect);
    void Release();
    bool m_Held = false;
    Engine::Vector2 m_Value;
};

} // namespace Adventure
