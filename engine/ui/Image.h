#pragma once
// A coloured box, optionally showing a named picture, optionally filled only in part
// (progress bars, timers). Catches the pointer unless `raycastTarget` is false.

#include "engine/math/Color.h"
#include "engine/ui/UIComponent.h"

#include <string>

namespace Engine::UI {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public UIComponent {
public:
    Image() : UIComponent(UIKind::Image) {}

    Color color = Color::white();
    /// Name of the picture to show; empty draws a plain box of `color`.
    std::string sprite;
    /// Fraction shown, 0..1. Only used when `filled`; out-of-range and NaN values draw clamped.
    float fillAmount = 1;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;

    /// The fraction to draw: fillAmount clamped to 0..1 (0 for NaN), or 1 when not filled.
    float ShownFill() const;
};

} // namespace Engine::UI
