#pragma once
// The six planes of a camera's view volume, for culling boxes. Planes face inwards: a point p
// is inside a plane when Dot(normal, p) + distance >= 0.

#include "engine/math/Bounds.h"

#include <array>

namespace Engine {

struct FrustumPlane {
    Vector3 normal;
    float distance = 0;
};

class Frustum {
public:
    /// From a view-projection matrix whose clip space is x, y, z in [-w, w] (see Camera.h).
    static Frustum FromViewProjection(const Matrix4x4& viewProjection);

    /// False only when the box lies wholly outside one plane. Boxes near a corner of the
    /// volume may pass though they are outside: a cheap, conservative test for culling.
    bool Intersects(const Bounds& box) const;
    bool Contains(Vector3 point) const;

    /// Left, right, bottom, top, near, far.
    const std::array<FrustumPlane, 6>& planes() const { return m_planes; }

private:
    std::array<FrustumPlane, 6> m_planes;
};

} // namespace Engine
