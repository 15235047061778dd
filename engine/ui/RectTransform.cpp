/*
 * Resolves a UI object's box in screen pixels from its anchors, pivot, size and offset.
 * ResolveScreenRect walks up to the topmost canvas, then comes back down, feeding each box to
 * PlaceIn as the parent of the next. Nothing is cached, so the queries reflect the fields as they
 * stand at the call. SetScreenPosition runs the same calculation and converts the remaining
 * distance into canvas units.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#include <cmath>
#include <vector>

namespace Engine::UI {

namespace {

Vector2 Finite(Vector2 v) {
    return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f};
}

Vector2 ScreenSizeFor(const SceneObject& object) {
    // An object outside a world falls back to the current one, and without either to a fixed size.
    World* world = object.world() ? object.world() : World::currentOrNull();
    return world ? world->GetSystem<UISystem>().screenSize() : Vector2{1280, 720};
}

} // namespace

Rect RectTransform::PlaceIn(const Rect& parent, float scale) const {
    // Fields are public, so anything may sit in them: non-finite values count as 0.
    const Vector2 aMin = Finite(anchorMin), aMax = Finite(anchorMax), p = Finite(pivot);
    // Only these two are in canvas units; the parent box is already in pixels, so anchor spans
    // must not be scaled again.
    const Vector2 delta = Finite(sizeDelta) * scale, offset = Finite(anchoredPosition) * scale;
    const Vector2 lo{parent.x + parent.width * aMin.x, parent.y + parent.height * aMin.y};
    const Vector2 hi{parent.x + parent.width * aMax.x, parent.y + parent.height * aMax.y};
    const Vector2 size = hi - lo + delta;
    // The pivot fractions serve twice: here they pick a point between the anchors, below a point
    // within the box. In an 800 by 600 parent at scale 2, centred anchors and pivot with size 100
    // by 100 put the pivot at (400, 300) and the box corner at (300, 200).
    const Vector2 pivotPoint{lo.x + (hi.x - lo.x) * p.x + offset.x,
                             lo.y + (hi.y - lo.y) * p.y + offset.y};
    return {pivotPoint.x - size.x * p.x, pivotPoint.y - size.y * p.y, size.x, size.y};
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::SetAnchorPoint(Vector2 anchorAndPivot, Vector2 size, Vector2 position) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    sizeDelta = size;
    anchoredPosition = position;
}

Rect RectTransform::ScreenRect() const {
    return ResolveScreenRect(sceneObject());
}

Vector2 RectTransform::RectSize() const {
    float scale = 1;
    Rect r = ResolveScreenRect(sceneObject(), &scale);
    return r.size() / scale;
}

Vector2 RectTransform::ScreenPosition() const {
    Rect r = ScreenRect();
    Vector2 p = Finite(pivot);
    return {r.x + r.width * p.x, r.y + r.height * p.y};
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) {
        Log::Warning("[UI] " + name() + " refused a non-finite screen position");
        return;
    }
    float scale = 1;
    ResolveScreenRect(sceneObject(), &scale);
    // The distance is in pixels but the field is in canvas units: moving 30 pixels at scale 1.5
    // adds 20.
    anchoredPosition = Finite(anchoredPosition) + (screenPoint - ScreenPosition()) / scale;
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (RectTransform* r = object.GetComponent<RectTransform>())
        return *r;
    return object.AddComponent<RectTransform>();
}

Rect ResolveScreenRect(const SceneObject& object, float* scaleOut) {
    const Vector2 screen = ScreenSizeFor(object);
    // The chain from the object up to its root, and the topmost canvas on it.
    std::vector<const SceneObject*> chain;
    size_t rootCanvas = SIZE_MAX;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Overwritten at each canvas met on the way up, so the last one, nearest the root, wins.
        if (t->sceneObject().GetComponent<Canvas>())
            rootCanvas = chain.size();
        chain.push_back(&t->sceneObject());
    }
    Rect rect{0, 0, screen.x, screen.y};
    float scale = 1;
    // Without a canvas the whole chain is placed, starting from the screen at scale 1.
    size_t first = chain.size();
    if (rootCanvas != SIZE_MAX) {
        scale = chain[rootCanvas]->GetComponent<Canvas>()->ScaleFactor(screen);
        first = rootCanvas; // the root canvas itself covers the screen
    }
    // Runs from parent to child, starting just below the root canvas, whose own RectTransform and
    // ancestors are therefore ignored. If the object is that canvas, the loop does not run and the
    // result is the screen.
    for (size_t i = first; i-- > 0;)
        if (const RectTransform* r = chain[i]->GetComponent<RectTransform>())
            rect = r->PlaceIn(rect, scale);
    if (scaleOut)
        *scaleOut = scale;
    return rect;
}

} // namespace Engine::UI
