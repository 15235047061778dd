/*
 * Turns a screen size into the canvas's pixels per unit, and keeps the canvas registered with its
 * world's UISystem between OnEnable and OnDisable. Without a world neither hook does anything.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Canvas::ScaleFactor(Vector2 screenSize) const {
    float scale = constantScaleFactor;
    if (scaleMode == CanvasScaleMode::Expand) {
        // The negated comparison also catches NaN, which a plain <= 0 test would let through to
        // the division.
        if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0))
            return 1;
        scale =
            std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    } else if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0))
            return 1;
        // Blending logarithms keeps a screen twice as wide and half as high at scale 1.
        float logW = std::log2(screenSize.x / referenceResolution.x);
        float logH = std::log2(screenSize.y / referenceResolution.y);
        scale = std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
    }
    // With a zero-width screen Expand yields 0; RectTransform divides by this scale, so zero,
    // negative and non-finite results become 1.
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

void Canvas::OnEnable() {
    if (World* w = sceneObject().world())
        w->GetSystem<UISystem>().Register(*this);
}

void Canvas::OnDisable() {
    if (World* w = sceneObject().world())
        w->GetSystem<UISystem>().Unregister(*this);
}

} // namespace Engine::UI
