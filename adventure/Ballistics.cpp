/*
 * Solves delta = v·t + gravity·t²/2 for the flight time t, then derives the launch velocity from
 * t.
 */
#include "adventure/Ballistics.h"

#include <cmath>

namespace Adventure {

using Engine::Vector3;

Vector3 LaunchVelocity(ShotType type, Vector3 delta, Vector3 gravity, float speed) {
    const Vector3 flat = Vector3{delta.x, 0, delta.z}.normalized();
    const Vector3 fallback{flat.x * speed, 0.7f * speed, flat.z * speed};

    const float g2 = gravity.sqrMagnitude();
    const float d2 = delta.sqrMagnitude();
    const float b = speed * speed + Vector3::Dot(delta, gravity);
    // Negative means no real flight time at this speed. With speed 10, gravity 10 and a level
    // target 10 away it is 100² - 100·100 = 0, the very limit.
    const float discriminant = b * b - g2 * d2;
    if (discriminant < 0 || g2 <= 0)
        return fallback;

    float t2 = 0;
    switch (type) {
    case ShotType::HIGHEST_SHOT:
        t2 = 2 * (b + std::sqrt(discriminant)) / g2;
        break;
    case ShotType::MOST_DIRECT:
        t2 = 2 * (b - std::sqrt(discriminant)) / g2;
        break;
    case ShotType::LOWEST_SPEED:
        t2 = std::sqrt(4 * d2 / g2);
        break;
    }
    const float t = std::sqrt(t2);
    // A negative t2 gives a NaN here, which also ends in the fallback.
    if (!std::isfinite(t) || !(t > 0))
        return fallback;
    return delta / t - gravity * (t / 2);
}

} // namespace Adventure
