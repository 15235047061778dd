#pragma once
// An axis-aligned box: a centre and half sizes (extents). Mesh bounds are local; renderer
// bounds are world boxes that enclose the mesh bounds as the transform places them.

#include "engine/math/Matrix4x4.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    /// Note the second argument is the full size, as in the usual engine convention.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    constexpr bool operator==(const Bounds&) const = default;

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(Vector3 point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    /// Grows every side by amount / 2 (the size by amount).
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }

    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }

    /// The world box that encloses this box after an affine placement (rotation, scale,
    /// translation): the tightest axis-aligned box around the eight moved corners.
    static Bounds Transformed(const Bounds& local, const Matrix4x4& placement) {
        Bounds out;
        out.center = placement.MultiplyPoint3x4(local.center);
        float e[3];
        for (int row = 0; row < 3; ++row)
            e[row] = std::fabs(placement.m[0][row]) * local.extents.x +
                     std::fabs(placement.m[1][row]) * local.extents.y +
                     std::fabs(placement.m[2][row]) * local.extents.z;
        out.extents = {e[0], e[1], e[2]};
        return out;
    }
};

} // namespace Engine
