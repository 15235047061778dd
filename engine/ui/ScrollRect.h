#pragma once
// A scroll view: its own box is the viewport, which clips what lies below it for drawing and
// for the pointer; `content` (a RectTransform below it) moves inside. The wheel (UISystem::
// Scroll) and dragging anywhere in the view move the content; a drag that starts on a button
// inside cancels that button's click. The content is kept covering the viewport: it cannot be
// pulled past its ends, and content smaller than the viewport rests at the top (left).

#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

class ScrollRect : public UIComponent {
public:
    ScrollRect() : UIComponent(UIKind::ScrollRect) {}

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    /// Canvas units moved per wheel step.
    float scrollSensitivity = 30;
    /// Raised with the content's anchoredPosition whenever scrolling moved it.
    BoundEvent<Vector2> onValueChanged;
};

} // namespace Engine::UI
