#pragma once
// Launch velocity that carries a projectile from its position to a target under gravity.

#include "engine/math/Vector.h"

namespace Adventure {

enum class ShotType { HIGHEST_SHOT = 0, LOWEST_SPEED = 1, MOST_DIRECT = 2 };

/// `delta` is target − start. Out of reach, or with no usable flight time (zero gravity, the
/// target at the start), the shot flies flat: (dx·s, 0.7·s, dz·s) along the horizontal
/// direction to the target.
Engine::Vector3 LaunchVelocity(ShotType type, Engine::Vector3 delta, Engine::Vector3 gravity,
                               float speed);

} // namespace Adventure
