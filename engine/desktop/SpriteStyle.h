#pragma once
// How the desktop backend draws an Image's `sprite`. A sprite name is a list of words
// separated by spaces; each word sets one part of the look, and the Image's colour tints the
// result:
//
//   box | rounded | rounded:F | pill | circle
//                         the shape: square corners (the default), corners rounded by 0.2 (or
//                         F, 0..0.5) of the shorter side, fully round ends, an ellipse
//   gradient:#TOP:#BOTTOM a vertical gradient between two colours (#RRGGBB or #RRGGBBAA)
//   outline:#COLOR        a one-pixel-per-canvas-unit border
//   shadow                a soft drop shadow below the shape
//   picture:NAME or NAME  the picture assets/sprites/NAME.png, drawn inside the shape
//
// Examples: "pill gradient:#FFD54F:#FFA000 shadow", "rounded outline:#00000040", "coin".
// An empty name is a plain box. A malformed word is reported and ignored.

#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace Engine::Desktop {

enum class SpriteShape { Box, Rounded, Pill, Circle };

struct SpriteStyle {
    SpriteShape shape = SpriteShape::Box;
    /// Corner radius as a fraction of the shorter side (Rounded only).
    float rounding = 0.2f;
    bool gradient = false;
    Color top = Color::white(), bottom = Color::white();
    bool outline = false;
    Color outlineColor = Color::black();
    bool shadow = false;
    std::string picture;

    /// Corner radius in pixels for a box of this size.
    float Radius(float width, float height) const;
};

/// Parses a sprite name; malformed words are described in `problems` (empty when all is well).
SpriteStyle ParseSpriteStyle(std::string_view name, std::string& problems);

} // namespace Engine::Desktop
