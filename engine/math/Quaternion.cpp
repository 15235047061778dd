/*
 * Builds, combines and interpolates rotations, and converts them to and from Euler angles in
 * degrees. The rotation formulas expect unit length, so the builders normalise their axes or
 * results and fall back to identity when an axis or direction is zero. Euler() composes three
 * AngleAxis() turns that eulerAngles() takes apart again, and RotateTowards() feeds the result of
 * Angle() into Slerp().
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {

// The product turns by r first and then by this, so swapping the factors changes the result.
Quaternion Quaternion::operator*(const Quaternion& r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
            w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
}

// Works out q * v * inverse(q) with two cross products; this is a pure rotation only at unit
// length.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-8f)
        return identity();
    return {x / m, y / m, z / m, w / m};
}

bool Quaternion::isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f)
        return identity();
    // Quaternions store half the angle: 90 degrees about +Y gives (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
           AngleAxis(ez, Vector3::forward());
}

static float Wrap360(float deg) {
    deg = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270 here. A rounding residue such as -0.0001 would land
    // just under 360, and the last line turns it into 0.
    if (deg < 0.0f)
        deg += 360.0f;
    return deg >= 359.9995f ? 0.0f : deg;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    Quaternion q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
        // Pitched straight up or down: roll and yaw share an axis, so fold all of it into yaw.
        ex = std::copysign(90.0f, sinX);
        // With roll taken as zero, the turned +X axis is (cos yaw, 0, -sin yaw), which gives the
        // yaw directly.
        Vector3 r = q * Vector3::right();
        ey = std::atan2(-r.z, r.x) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             Mathf::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f)
        return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) // forward parallel to up: pick any right axis
        r = Vector3::Cross(std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward(), f)
                .normalized() *
            -1.0f;
    r = r.normalized();
    // f and r are already unit length and perpendicular, so u needs no normalising.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large enough, avoiding a near-zero
    // divisor. Facing -Z gives the diagonal (-1, 1, -1) and trace -1, so the m11 branch runs with
    // s = 4 and yields (0, 1, 0, 0).
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f)
        return identity();
    // For opposite vectors the cross product and 1 + d both vanish, so half a turn about any
    // perpendicular axis is used; +Y steps in when a lies along X.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine halves the angle once normalised: +X to +Y gives (0, 0, 1, 1), a 90
    // degree turn about Z.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. Angles below roughly 0.16 degrees
    // come out as exactly 0.
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    return d > 0.999999f ? 0.0f : std::acos(std::fmin(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    Quaternion e = b;
    float d = Dot(a, b);
    // Negating one end keeps its rotation but makes the blend take the shorter arc.
    if (d < 0.0f) {
        e = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) approach zero, so blend linearly and renormalise
    // instead of dividing by it.
    if (d > 0.9995f) {
        return Quaternion{a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t,
                          a.w + (e.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb};
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.0f)
        return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

} // namespace Engine
