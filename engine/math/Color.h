/*
 * A small colour value type with presets, blending, scaling and parsing from hex text. Apart from
 * Lerp's factor nothing is clamped, so channels may leave the 0 to 1 range.
 */
#pragma once
// Linear RGBA colour with float channels in [0, 1] (values above 1 are allowed for HDR tints).

#include "engine/math/Mathf.h"

#include <cstdint>
#include <string_view>

namespace Engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // t is clamped, so the result never goes beyond the two ends; alpha is blended like the other
    // channels.
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too; use WithAlpha afterwards to brighten a colour but keep its opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

    /// "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false for anything else.
    static bool FromHex(std::string_view hex, Color& out) {
        // out is written only on success, so a caller's default survives a failed parse.
        if (!hex.empty() && hex.front() == '#')
            hex.remove_prefix(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        uint32_t v = 0;
        for (char ch : hex) {
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0)
                return false;
            // Each digit adds four bits, so eight digits exactly fill the 32-bit value.
            v = (v << 4) | uint32_t(d);
        }
        // Six digits get an opaque alpha: "#FF8000" becomes 0xFF8000FF, giving red 1, green
        // 128/255 (about 0.502), blue 0 and alpha 1.
        if (hex.size() == 6)
            v = (v << 8) | 0xFF;
        out = {float((v >> 24) & 0xFF) / 255.0f, float((v >> 16) & 0xFF) / 255.0f,
               float((v >> 8) & 0xFF) / 255.0f, float(v & 0xFF) / 255.0f};
        return true;
    }
};

} // namespace Engine
