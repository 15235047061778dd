#include "engine/render/Frustum.h"

namespace Engine {

Frustum Frustum::FromViewProjection(const Matrix4x4& vp) {
    // Each clip-space bound (-w <= x, x <= w, ...) is a plane: row 3 plus or minus row 0..2.
    auto row = [&](int r) { return Vector4{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)}; };
    Vector4 w = row(3);
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        Vector4 axis = row(i / 2);
        float sign = i % 2 == 0 ? 1.0f : -1.0f;
        Vector3 n{w.x + sign * axis.x, w.y + sign * axis.y, w.z + sign * axis.z};
        float d = w.w + sign * axis.w;
        float len = n.magnitude();
        if (len > 0.0f) {
            n = n / len;
            d /= len;
        }
        f.m_planes[size_t(i)] = {n, d};
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const FrustumPlane& p : m_planes) {
        // The corner of the box farthest along the plane's normal.
        Vector3 far{box.center.x + (p.normal.x >= 0 ? box.extents.x : -box.extents.x),
                    box.center.y + (p.normal.y >= 0 ? box.extents.y : -box.extents.y),
                    box.center.z + (p.normal.z >= 0 ? box.extents.z : -box.extents.z)};
        if (Vector3::Dot(p.normal, far) + p.distance < 0.0f)
            return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const FrustumPlane& p : m_planes)
        if (Vector3::Dot(p.normal, point) + p.distance < 0.0f)
            return false;
    return true;
}

} // namespace Engine
