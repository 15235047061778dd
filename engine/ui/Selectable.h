#pragma once
// Base of the widgets a player operates: buttons, toggles, sliders, input fields, drop-downs.
//
// A widget responds only when it is interactable: `interactable` set, the component enabled,
// and no enabled CanvasGroup above it with `interactable` false. It is operated through the
// UISystem (pointer calls, Click, paths), which also checks it is shown; the UISystem calls the
// protected hooks below.

#include "engine/ui/Navigation.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIComponent.h"

namespace Engine::UI {

class UISystem;

class Selectable : public UIComponent {
public:
    bool interactable = true;
    /// Where the keyboard and pad focus moves from this widget.
    Navigation navigation;

protected:
    explicit Selectable(UIKind kind) : UIComponent(kind) {}

    /// A completed click (press and release on this widget), or a Click() from code.
    virtual void OnClick(UISystem& /*ui*/) {}
    /// The pointer went down on this widget, whose box is `rect`.
    virtual void OnPress(Vector2 /*point*/, const Rect& /*rect*/) {}
    /// The pointer moved while held after a press on this widget. True when the widget
    /// follows the drag itself (a slider); false lets an enclosing scroll view take it.
    virtual bool OnDrag(Vector2 /*point*/, const Rect& /*rect*/) { return false; }

private:
    friend class UISystem;
};

} // namespace Engine::UI
