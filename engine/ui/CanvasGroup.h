#pragma once
// Shared state for a subtree of widgets: its alpha multiplies into every colour below it,
// `interactable` false stops every widget below from responding (they still catch the pointer),
// and `blocksRaycasts` false lets the pointer pass through the subtree to what lies beneath.
// A disabled CanvasGroup component has no effect.
//
// A subtree whose combined alpha is 0 is not shown: it draws nothing and its widgets cannot be
// clicked, though with `blocksRaycasts` it still stops the pointer (a fading overlay).

#include "engine/ui/UIComponent.h"

namespace Engine::UI {

class CanvasGroup : public UIComponent {
public:
    CanvasGroup() : UIComponent(UIKind::CanvasGroup) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Engine::UI
