/*
 * Solves launch velocities and meeting points with closed formulas and short iterations, holding
 * no state apart from reading the physics world's gravity. Ballistic solving splits a shot into
 * its horizontal distance r and its height difference, finds an angle or a speed, then tilts the
 * flat direction by that angle. The leading functions alternate between estimating the flight time
 * and moving the aim point along the target's velocity. Failure travels as NaN out of a negative
 * square root, so callers have to test results before using them.
 */
#include "battle/projectiles/Ballistics.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace ActionGameFramework::Helpers::Ballistics {

using Engine::Vector3;

namespace {

// Stands in for a speed that is zero or negative, so the linear fire vector still has a direction.
constexpr float k_MinSpeed = 0.001f;
constexpr float k_NormaliseThreshold = 1e-5f;

Vector3 Horizontal(Vector3 v) {
    return {v.x, 0, v.z};
}

/// h turned upward by `angle` degrees (about h × up, so positive angles lift).
Vector3 Lift(Vector3 h, float angle) {
    return Engine::Quaternion::AngleAxis(angle, Vector3::Cross(h, Vector3::up())) * h;
}

} // namespace

float Gravity() {
    // Gravity usually points down, so y is negative; the formulas below expect a positive g.
    return std::fabs(Engine::Physics::gravity().y);
}

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A NaN length also fails the comparison, so a NaN vector gives the zero vector here instead of
// passing NaN on.
Vector3 Normalised(Vector3 v) {
    const float length = v.magnitude();
    return length > k_NormaliseThreshold ? v / length : Vector3::zero();
}

Vector3 CalculateLinearFireVector(Vector3 fire, Vector3 target, float speed) {
    if (speed < Engine::Mathf::Epsilon)
        speed = k_MinSpeed;
    // When both points coincide the direction is zero, and so is the returned velocity, whatever
    // the speed.
    return Normalised(target - fire) * speed;
}

float CalculateLinearFlightTime(Vector3 fire, Vector3 target, float speed, float acceleration) {
    const float s = (target - fire).magnitude();
    // Solves s = speed·t + acceleration·t²/2 in a form that does not divide by the acceleration,
    // so zero acceleration works. With s 40, speed 10 and acceleration 10 the root is 30, giving
    // 80 / 40 = 2 seconds. Braking too hard to cover s makes the root NaN.
    return 2 * s / (std::sqrt(speed * speed + 2 * acceleration * s) + speed);
}

Vector3 CalculateLinearLeadingTargetPoint(Vector3 fire, Vector3 target, Vector3 targetVelocity,
                                          float speed, float acceleration, int precision) {
    // Each pass times a flight to the last guess, then moves the guess to where the target will be
    // by then. For a target 10 ahead receding at 5, with speed 10 and no acceleration, the guesses
    // run 10, 15, 17.5 toward the exact 20. A precision of 0 returns the target's present
    // position.
    Vector3 p = target;
    for (int i = 0; i < precision; ++i)
        p = target + targetVelocity * CalculateLinearFlightTime(fire, p, speed, acceleration);
    return p;
}

float CalculateBallisticFireAngle(Vector3 fire, Vector3 target, float speed,
                                  BallisticArcHeight arcHeight, float g) {
    const Vector3 d = target - fire;
    const float r = Horizontal(d).magnitude();
    const float dy = d.y;
    const bool high =
        arcHeight == BallisticArcHeight::UseHigh || arcHeight == BallisticArcHeight::PreferHigh;
    // Straight above or below, the divisions by g * r further down would break, so the angle is
    // set directly. A high arc goes straight up even at a target below; a low one goes up or down
    // toward it.
    if (Engine::Mathf::Approximately(r, 0)) {
        if (high)
            return 90;
        if (dy > 0)
            return 90;
        if (dy < 0)
            return -90;
    }
    const float v2 = speed * speed;
    // The discriminant turns negative when the speed cannot reach the target, making the root NaN.
    // With speed 20, g 10, r 20 and level ground, the root is about 346.4, so the high angle is
    // atan(746.4 / 200) = 75 degrees and the low one atan(53.6 / 200) = 15.
    const float root = std::sqrt(v2 * v2 - g * (g * r * r + 2 * dy * v2));
    const float highAngle = std::atan((v2 + root) / (g * r));
    const float lowAngle = std::atan((v2 - root) / (g * r));
    // A NaN root spoils both angles, so a target out of reach ends here for the Prefer modes as
    // well as the Use modes.
    if (std::isnan(highAngle) && std::isnan(lowAngle))
        return NAN;
    float chosen = NAN;
    switch (arcHeight) {
    case BallisticArcHeight::UseHigh:
        chosen = highAngle;
        break;
    case BallisticArcHeight::UseLow:
        chosen = lowAngle;
        break;
    case BallisticArcHeight::PreferHigh:
        chosen = std::isnan(highAngle) ? lowAngle : highAngle;
        break;
    case BallisticArcHeight::PreferLow:
        chosen = std::isnan(lowAngle) ? highAngle : lowAngle;
        break;
    }
    return chosen * Engine::Mathf::Rad2Deg;
}

Vector3 CalculateBallisticFireVectorFromAngle(Vector3 fire, Vector3 target, float angle, float g) {
    const Vector3 d = target - fire;
    const float r = Horizontal(d).magnitude();
    const Vector3 h = Normalised(Horizontal(d));
    const float theta = angle * Engine::Mathf::Deg2Rad;
    // Finds the speed whose arc at this angle passes through the target: at 45 degrees, r 10,
    // level ground and g 10 it comes to 10. A target above the straight line of launch makes the
    // last root NaN, and the returned vector with it, so check IsFinite before firing.
    const float speed =
        std::sqrt(g / std::cos(theta)) * r /
        std::sqrt(2 * (r * std::sin(theta) + (fire.y - target.y) * std::cos(theta)));
    return Lift(h, angle) * speed;
}

Vector3 CalculateBallisticFireVectorFromVelocity(Vector3 fire, Vector3 target, float speed,
                                                 BallisticArcHeight arcHeight, float g) {
    const float angle = CalculateBallisticFireAngle(fire, target, speed, arcHeight, g);
    if (std::isnan(angle))
        return Vector3::zero();
    const Vector3 flat = Horizontal(target - fire);
    // A vertical shot has no flat direction, yet Lift needs one to build its rotation axis; any
    // horizontal vector serves, and forward is used.
    const Vector3 h = flat.magnitude() == 0 ? Vector3::forward() : Normalised(flat);
    return Lift(h, angle) * speed;
}

float CalculateBallisticFlightTime(Vector3 fire, Vector3 target, float speed, float angle,
                                   float g) {
    const float r = Horizontal(target - fire).magnitude();
    const float theta = angle * Engine::Mathf::Deg2Rad;
    const float vs = speed * std::sin(theta);
    const float a = vs / g;
    const float b = std::sqrt(vs * vs + 2 * g * (fire.y - target.y)) / g;
    // The shot is at the target's height twice, at a - b while rising and a + b while falling. The
    // time whose horizontal travel lies closer to r wins. With a vertical speed of 20, horizontal
    // 5, g 10 and a target 15 higher, the times are 1 and 3: r 5 picks the first, r 15 the second.
    const float t1 = a - b;
    const float t2 = a + b;
    const float vh = speed * std::cos(theta);
    if (t1 > 0 && std::fabs(vh * t1 - r) < std::fabs(vh * t2 - r))
        return t1;
    return t2;
}

bool TryBallisticLeadingTargetPointWithSpeed(Vector3 fire, Vector3 target, Vector3 targetVelocity,
                                             float speed, BallisticArcHeight arcHeight, float g,
                                             int precision, Vector3& aim) {
    Vector3 p = target;
    // Below a precision of 2 no lead is worked out and the target's present position is the aim.
    if (precision >= 2)
        for (int i = 0; i < precision; ++i) {
            const float angle = CalculateBallisticFireAngle(fire, p, speed, arcHeight, g);
            const float t = CalculateBallisticFlightTime(fire, p, speed, angle, g);
            // The angle and time are tested before p is updated, and aim is written after the
            // loop, so a failing pass leaves the caller's value alone.
            if (std::isnan(angle) || std::isnan(t))
                return false;
            p = target + targetVelocity * t;
        }
    aim = p;
    return true;
}

bool TryBallisticLeadingTargetPointWithAngle(Vector3 fire, Vector3 target, Vector3 targetVelocity,
                                             float angle, float g, int precision, Vector3& aim) {
    Vector3 p = target;
    if (precision >= 2)
        for (int i = 0; i < precision; ++i) {
            // The angle is fixed, so each new guess needs its own launch speed; a NaN speed for an
            // unreachable guess carries into t and is caught below.
            const float speed =
                CalculateBallisticFireVectorFromAngle(fire, p, angle, g).magnitude();
            const float t = CalculateBallisticFlightTime(fire, p, speed, angle, g);
            if (std::isnan(angle) || std::isnan(t))
                return false;
            p = target + targetVelocity * t;
        }
    aim = p;
    return true;
}

Vector3 CalculateBallisticLeadingTargetPointWithSpeed(Vector3 fire, Vector3 target,
                                                      Vector3 targetVelocity, float speed,
                                                      BallisticArcHeight arcHeight, float g,
                                                      int precision) {
    Vector3 aim;
    // On failure aim is left unwritten, so it is read only when the call returns true.
    return TryBallisticLeadingTargetPointWithSpeed(fire, target, targetVelocity, speed, arcHeight,
                                                   g, precision, aim)
               ? aim
               : Vector3::zero();
}

// The arc height goes unused because a given angle already settles the arc.
Vector3 CalculateBallisticLeadingTargetPointWithAngle(Vector3 fire, Vector3 target,
                                                      Vector3 targetVelocity, float angle,
                                                      BallisticArcHeight, float g, int precision) {
    Vector3 aim;
    return TryBallisticLeadingTargetPointWithAngle(fire, target, targetVelocity, angle, g,
                                                   precision, aim)
               ? aim
               : Vector3::zero();
}

} // namespace ActionGameFramework::Helpers::Ballistics
