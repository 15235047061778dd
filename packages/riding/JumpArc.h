#pragma once
// The flight of a horse's jump in closed form. The horse leaves the ground at its ground speed
// `speed` (kept through the air) and a lift that reaches `height` at the top:
//   height = min(maxHeight, jumpStat * heightPerSpeed * speed)
//   lift   = sqrt(2 * gravity * height)        (metres per second upwards)
//   air    = 2 * lift / gravity                (seconds back to the take-off height)
//   length = speed * air                       (metres along the ground)
// and at t seconds after take-off the horse is speed * t ahead and lift * t - gravity * t^2 / 2
// above the take-off point.
//
// Contract: negative or non-finite inputs count as 0; a gravity of 0 or less gives no flight
// (every figure 0), so a world without gravity never launches a horse for good.

namespace Riding {

struct JumpArc {
    float speed = 0;
    float height = 0;
    float lift = 0;
    float airTime = 0;
    float length = 0;
    float gravity = 0;

    /// Height above the take-off point t seconds after it.
    float HeightAt(float t) const { return lift * t - 0.5f * gravity * t * t; }
};

JumpArc MakeJumpArc(float speed, float jumpStat, float heightPerSpeed, float maxHeight,
                    float gravity);

} // namespace Riding
