#pragma once
// A half-line in world space: an origin and a unit direction (cameras make these from screen
// points; physics casts take their origin and direction).

#include "engine/math/Vector.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    /// The direction is normalised; a zero direction becomes +Z so the ray stays usable.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {
        if (direction.sqrMagnitude() == 0.0f)
            direction = Vector3::forward();
    }

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
