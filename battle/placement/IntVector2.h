#pragma once
// A grid cell or a footprint: x along the area's local x axis, y along its local z axis.

#include <cstdint>

namespace Core::Utilities {

struct IntVector2 {
    int32_t x = 0;
    int32_t y = 0;

    static constexpr IntVector2 zero() { return {0, 0}; }
    static constexpr IntVector2 one() { return {1, 1}; }

    constexpr IntVector2 operator+(IntVector2 o) const { return {x + o.x, y + o.y}; }
    constexpr IntVector2 operator-(IntVector2 o) const { return {x - o.x, y - o.y}; }
    constexpr IntVector2 operator*(int32_t s) const { return {x * s, y * s}; }
    constexpr bool operator==(const IntVector2&) const = default;
};

} // namespace Core::Utilities
