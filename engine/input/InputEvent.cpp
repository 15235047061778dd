/*
 * Replays one recorded input event by calling the matching InputSystem method, so input held as
 * data drives the same entry points as direct calls. Each kind reads only the event fields it
 * needs and ignores the rest.
 */
#include "engine/input/InputEvent.h"

#include "engine/input/InputSystem.h"

namespace Engine {

void Apply(InputSystem& input, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    // There is no default case, so a new Kind does nothing until it gets a case here.
    switch (e.kind) {
    case Kind::PressKey:
        input.PressKey(e.key);
        break;
    case Kind::ReleaseKey:
        input.ReleaseKey(e.key);
        break;
    case Kind::PressButton:
        input.PressButton(e.name);
        break;
    case Kind::ReleaseButton:
        input.ReleaseButton(e.name);
        break;
    case Kind::SetAxis:
        input.SetAxis(e.name, e.value);
        break;
    case Kind::ClearAxis:
        input.ClearAxis(e.name);
        break;
    case Kind::Pointer:
        input.SetPointerPosition(e.position);
        break;
    case Kind::BeginTouch:
        input.BeginTouch(e.finger, e.position);
        break;
    case Kind::MoveTouch:
        input.MoveTouch(e.finger, e.position);
        break;
    case Kind::EndTouch:
        input.EndTouch(e.finger);
        break;
    case Kind::CancelTouch:
        input.CancelTouch(e.finger);
        break;
    case Kind::ReleaseAll:
        input.ReleaseAll();
        break;
    case Kind::UIPointerDown:
        input.UIPointerDown(e.position);
        break;
    case Kind::UIPointerMove:
        input.UIPointerMove(e.position);
        break;
    case Kind::UIPointerUp:
        input.UIPointerUp(e.position);
        break;
    // Here `position` is handed over as the scroll argument; scrolling has no field of its own.
    case Kind::UIScroll:
        input.UIScroll(e.position);
        break;
    // The typed text travels in `name`, the field that holds a button or axis name for other
    // kinds.
    case Kind::UIText:
        input.UITypeText(e.name);
        break;
    case Kind::UIBackspace:
        input.UIBackspace();
        break;
    case Kind::UISubmit:
        input.UISubmit();
        break;
    }
}

} // namespace Engine
