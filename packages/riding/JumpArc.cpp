/*
 * Works out a jump's whole flight once, at take-off, from cleaned inputs.
 */
#include "packages/riding/JumpArc.h"

#include <algorithm>
#include <cmath>

namespace Riding {

namespace {
float NonNegative(float v) {
    return std::isfinite(v) ? std::max(0.0f, v) : 0.0f;
}
} // namespace

JumpArc MakeJumpArc(float speed, float jumpStat, float heightPerSpeed, float maxHeight,
                    float gravity) {
    JumpArc arc;
    arc.gravity = NonNegative(gravity);
    // Returns before the division by gravity below.
    if (arc.gravity <= 0)
        return arc;
    arc.speed = NonNegative(speed);
    arc.height = std::min(NonNegative(maxHeight),
                          NonNegative(jumpStat) * NonNegative(heightPerSpeed) * arc.speed);
    // With gravity 10 and height 1.25, lift is 5 and airTime 1; at speed 8 the length is 8.
    arc.lift = std::sqrt(2 * arc.gravity * arc.height);
    arc.airTime = 2 * arc.lift / arc.gravity;
    arc.length = arc.speed * arc.airTime;
    return arc;
}

} // namespace Riding
