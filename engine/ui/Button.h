#pragma once
// A push button: a click raises `onClick`. Its text, if any, is a Label on the button's object
// or below it.

#include "engine/scene/Events.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Button : public Selectable {
public:
    Button() : Selectable(UIKind::Button) {}

    BoundEvent<> onClick;

protected:
    void OnClick(UISystem&) override { onClick.Invoke(); }
};

} // namespace Engine::UI
