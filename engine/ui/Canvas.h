#pragma once
// The root of a UI tree drawn over the screen.
//
// A disabled canvas (`SetEnabled(false)`) hides its whole subtree from drawing and pointer
// input, but its objects stay active: their hooks still run. Nested canvases hide their own
// subtree the same way; only a root canvas's sort order and scaling count.
//
// Root canvases draw in ascending `sortOrder` (higher on top); equal orders draw in the order
// they were enabled. Inside a canvas, parents draw before children and siblings in order, so
// later objects lie on top and are hit first.

#include "engine/math/Vector.h"
#include "engine/ui/UIComponent.h"

namespace Engine::UI {

/// ScaleWithScreenSize blends the width and height ratios (matchWidthOrHeight); Expand takes
/// the smaller, so the whole reference box always fits the screen and the canvas grows in the
/// other direction: a layout made for the reference box stays inside any window.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

class Canvas : public UIComponent {
public:
    Canvas() : UIComponent(UIKind::Canvas) {}

    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// The screen size the layout was made for (ScaleWithScreenSize, Expand).
    Vector2 referenceResolution{1280, 720};
    /// 0 scales with the width, 1 with the height, between blends them (logarithmically).
    float matchWidthOrHeight = 0.5f;
    /// Fixed pixels per canvas unit (ConstantPixelSize).
    float constantScaleFactor = 1;
    /// The arrow keys and the pad's D-pad move a focus among the widgets of this canvas (and
    /// of the canvases inside it); Enter or the pad's A presses the focused one.
    bool keyboardNavigation = false;

    /// Pixels per canvas unit on a screen of this size; always finite and positive.
    float ScaleFactor(Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine::UI
