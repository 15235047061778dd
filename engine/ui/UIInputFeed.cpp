/*
 * Routes the input system's UI events to the matching UISystem calls, with ConnectUI attaching
 * ForwardToUI to the world's InputSystem as a listener.
 */
#include "engine/ui/UIInputFeed.h"

#include "engine/ui/UISystem.h"

namespace Engine::UI {

void ForwardToUI(UISystem& ui, const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
    case Kind::UIPointerDown:
        ui.PointerDown(e.position);
        break;
    case Kind::UIPointerMove:
        ui.PointerMove(e.position);
        break;
    case Kind::UIPointerUp:
        ui.PointerUp(e.position);
        break;
    case Kind::UIScroll:
        // The event has no separate wheel field: the scroll travels in `position`, as typed text
        // does in `name`.
        ui.Scroll(e.position);
        break;
    case Kind::UIText:
        ui.TypeText(e.name);
        break;
    case Kind::UIBackspace:
        ui.Backspace();
        break;
    case Kind::UISubmit:
        ui.Submit();
        break;
    default:
        break;
    }
}

InputSystem::TapConnection ConnectUI(World& world) {
    UISystem& ui = world.GetSystem<UISystem>();
    return world.GetSystem<InputSystem>().ConnectUI(
        [&ui](const InputEvent& e) { ForwardToUI(ui, e); });
}

} // namespace Engine::UI
