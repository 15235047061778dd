#pragma once
// Base of every UI component. Each carries its kind, so the UI system sorts an object's
// components with one cast per component instead of one per widget type.

#include "engine/scene/Component.h"

namespace Engine::UI {

enum class UIKind {
    RectTransform,
    Canvas,
    CanvasGroup,
    Image,
    Label,
    Button,
    Toggle,
    Slider,
    InputField,
    Dropdown,
    ScrollRect,
    LayoutGroup,
    Wheel
};

class UIComponent : public Component {
public:
    UIKind uiKind() const { return m_kind; }

protected:
    explicit UIComponent(UIKind kind) : m_kind(kind) {}

private:
    UIKind m_kind;
};

} // namespace Engine::UI
