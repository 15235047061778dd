#pragma once
// The box of a UI object, placed inside the box of its parent (the screen for a root canvas).
//
// Anchors are fractions of the parent box (0,0 bottom-left, 1,1 top-right). With both anchors
// equal the box has the size `sizeDelta`; with anchors apart it stretches with the parent and
// `sizeDelta` is added to the anchored span. `anchoredPosition` moves the pivot away from the
// point the pivot fractions pick between the anchors. Sizes and positions are in canvas units:
// screen pixels divided by the root canvas's scale factor.
//
// An object under a canvas without a RectTransform takes its parent's box unchanged.

#include "engine/ui/Rect.h"
#include "engine/ui/UIComponent.h"

namespace Engine::UI {

class RectTransform : public UIComponent {
public:
    RectTransform() : UIComponent(UIKind::RectTransform) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;

    /// This box in screen pixels, given the parent's box in pixels and the canvas scale.
    Rect PlaceIn(const Rect& parent, float scale) const;

    /// Stretches over the whole parent box (anchors 0 and 1, no size delta, no offset).
    void StretchToParent();
    /// Fixed size at an anchor point of the parent, with the pivot on the same fractions.
    void SetAnchorPoint(Vector2 anchorAndPivot, Vector2 size, Vector2 position = {});

    /// Screen box as it stands now, walking up to the root canvas (or the screen).
    Rect ScreenRect() const;
    /// Size in canvas units as laid out now.
    Vector2 RectSize() const;
    /// The pivot in screen pixels.
    Vector2 ScreenPosition() const;
    /// Moves the box so its pivot lands on a screen point (changes anchoredPosition only).
    void SetScreenPosition(Vector2 screenPoint);

    /// Gets the object's RectTransform, adding one when it has none.
    static RectTransform& Of(SceneObject& object);
};

/// Screen box of any object under a canvas, and the scale of its root canvas.
Rect ResolveScreenRect(const SceneObject& object, float* scaleOut = nullptr);

} // namespace Engine::UI
