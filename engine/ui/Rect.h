#pragma once
// Screen rectangles and alignment for the UI model.
//
// Screen coordinates are pixels with the origin at the bottom-left corner of the screen and +Y
// up, the same way up as the world. A desktop backend that draws top-down flips Y itself.

#include "engine/math/Vector.h"

#include <algorithm>

namespace Engine::UI {

struct Rect {
    float x = 0, y = 0; // bottom-left corner
    float width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Edges count as inside, so two touching widgets never leave a gap between them.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    /// The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

/// Where content sits inside its box: text in a label, children in a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 (left), 0.5 or 1 (right).
constexpr float HorizontalFraction(TextAnchor a) {
    return float(int(a) % 3) * 0.5f;
}
/// 0 (top), 0.5 or 1 (bottom), measured downwards as layouts fill top to bottom.
constexpr float VerticalFractionFromTop(TextAnchor a) {
    return float(int(a) / 3) * 0.5f;
}

} // namespace Engine::UI
