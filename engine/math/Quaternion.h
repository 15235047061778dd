#pragma once
// Unit quaternions for rotations. Euler angles are in degrees and applied in the order
// Z, then X, then Y (roll, pitch, yaw), which keeps yaw about the world up axis.

#include "engine/math/Vector.h"

namespace Engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    Quaternion operator*(const Quaternion& r) const;
    Vector3 operator*(Vector3 v) const;

    Quaternion normalized() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    bool isFinite() const;
    Vector3 eulerAngles() const;

    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    /// Rotation whose +Z looks along forward with +Y as close to up as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

} // namespace Engine
