/*
 * Measures signed surface distances between spheres, capsules and boxes, negative while they
 * overlap. Spheres and capsules become core segments with a radius, so their distance is that of
 * the nearest points of two segments less both radii. A sphere and a box are measured in the box's
 * own space from the sphere's centre, and the radius comes off afterwards. PrimitiveDistance picks
 * the way by shape type and declines other pairs.
 */
#include "engine/physics/detail/PairGeometry.h"

#include <cmath>

namespace Engine {

// Finds s along A for the endless lines, clamps it and derives t along B; if t leaves [0, 1] it is
// clamped and s is solved again for that end of B. With A from (0,0,0) to (4,0,0) and B from
// (6,1,0) to (6,3,0), s clamps from 1.5 to 1, t from -0.5 to 0, and the points are (4,0,0) and
// (6,1,0).
void NearestOnSegments(const btVector3& a0, const btVector3& a1, const btVector3& b0,
                       const btVector3& b1, btVector3& onA, btVector3& onB) {
    const btVector3 da = a1 - a0, db = b1 - b0, r = a0 - b0;
    const btScalar a = da.length2(), e = db.length2(), f = db.dot(r);
    btScalar s = 0, t = 0;
    // A sphere's segment has no length, so its squared length must not be divided by; these
    // branches treat it as a point.
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) {
        onA = a0;
        onB = b0;
        return;
    }
    if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = da.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = da.dot(db);
            const btScalar denominator = a * e - b * b; // 0 for parallel segments: any s will do
            s = denominator > 0 ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1))
                                : btScalar(0);
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    onA = a0 + da * s;
    onB = b0 + db * t;
}

btScalar SweptDistance(const Swept& a, const Swept& b) {
    btVector3 onA, onB;
    NearestOnSegments(a.from, a.to, b.from, b.to, onA, onB);
    return (onA - onB).length() - a.radius - b.radius;
}

BoxGap MeasureBoxGap(const btBoxShape& box, const btTransform& boxPose, const btVector3& centre) {
    const btVector3 local = boxPose.invXform(centre);
    const btVector3 half = box.getHalfExtentsWithMargin();
    BoxGap g;
    g.surface = local;
    g.normal = btVector3(0, 1, 0);
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        if (local[axis] > half[axis]) {
            g.surface[axis] = half[axis];
            inside = false;
        } else if (local[axis] < -half[axis]) {
            g.surface[axis] = -half[axis];
            inside = false;
        }
    }
    // Inside, the face with the least depth counts. With half extents of 1 and a centre at (0.5,
    // 0, 0.9) the depths are 0.5, 1 and 0.1, so the normal is +z, the surface point (0.5, 0, 1)
    // and the gap -0.1.
    if (inside) {
        int nearest = 0;
        btScalar depth = half[0] - std::fabs(local[0]);
        for (int axis = 1; axis < 3; ++axis) {
            const btScalar d = half[axis] - std::fabs(local[axis]);
            if (d < depth) {
                depth = d;
                nearest = axis;
            }
        }
        const btScalar side = local[nearest] < 0 ? -1 : 1;
        g.normal = btVector3(0, 0, 0);
        g.normal[nearest] = side;
        g.surface[nearest] = side * half[nearest];
        g.gap = -depth;
    } else {
        // At least one axis was clamped to get here, so `out` points from the surface to the
        // centre.
        const btVector3 out = local - g.surface;
        g.gap = out.length();
        g.normal = out / g.gap;
    }
    return g;
}

bool MeasuresPrimitives(const btCollisionShape& a, const btCollisionShape& b) {
    const int ta = a.getShapeType(), tb = b.getShapeType();
    return (IsSwept(a) && IsSwept(b)) ||
           (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE) ||
           (ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE);
}

bool PrimitiveDistance(const btCollisionShape& a, const btTransform& poseA,
                       const btCollisionShape& b, const btTransform& poseB, btScalar& distance) {
    if (IsSwept(a) && IsSwept(b)) {
        distance = SweptDistance(SweptOf(a, poseA), SweptOf(b, poseB));
        return true;
    }
    const bool sphereBox =
        a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool boxSphere =
        a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (!sphereBox && !boxSphere)
        return false;
    const auto& sphere = static_cast<const btSphereShape&>(sphereBox ? a : b);
    const auto& box = static_cast<const btBoxShape&>(sphereBox ? b : a);
    const btVector3& centre = (sphereBox ? poseA : poseB).getOrigin();
    distance = MeasureBoxGap(box, sphereBox ? poseB : poseA, centre).gap - sphere.getRadius();
    return true;
}

} // namespace Engine
