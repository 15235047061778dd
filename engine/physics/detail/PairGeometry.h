#pragma once
// Exact distances between spheres, capsules and boxes: what the query world's pair routines
// report as contacts, and what the trigger stage measures on its own, without the backend's
// manifolds, for trigger pairs of these shapes.
//
// Contract: distances are between the surfaces (negative while they overlap), measured with the
// backend's sizes of the shapes (radius and half height of spheres and capsules, the half
// extents with margin of boxes), so both users agree on which pairs lie within the contact
// offset.

#include <btBulletCollisionCommon.h>

namespace Engine {

/// A sphere or a capsule as a core segment swept by a radius, in world space.
struct Swept {
    btVector3 from, to;
    btScalar radius = 0;
};

inline bool IsSwept(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

/// The segment and radius of a sphere or capsule (IsSwept) posed at `pose`.
inline Swept SweptOf(const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
        return {pose.getOrigin(), pose.getOrigin(), r};
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    return {pose(-axis), pose(axis), capsule.getRadius()};
}

inline btVector3 NearestOnSegment(const btVector3& from, const btVector3& to,
                                  const btVector3& point) {
    const btVector3 d = to - from;
    const btScalar length2 = d.length2();
    if (length2 <= SIMD_EPSILON)
        return from;
    const btScalar t = btClamped((point - from).dot(d) / length2, btScalar(0), btScalar(1));
    return from + d * t;
}

/// Nearest points of two segments: `onA` on [a0, a1], `onB` on [b0, b1].
void NearestOnSegments(const btVector3& a0, const btVector3& a1, const btVector3& b0,
                       const btVector3& b1, btVector3& onA, btVector3& onB);

/// Distance between two swept shapes' surfaces.
btScalar SweptDistance(const Swept& a, const Swept& b);

/// Where a sphere's centre lies against a box: the nearest surface point of the box and the
/// outward normal there, both in box space, and the signed distance of the centre from the
/// surface (negative inside, where the nearest face counts).
struct BoxGap {
    btVector3 surface, normal;
    btScalar gap = 0;
};
BoxGap MeasureBoxGap(const btBoxShape& box, const btTransform& boxPose, const btVector3& centre);

/// Whether PrimitiveDistance measures this pair of shapes: spheres and capsules among
/// themselves, and spheres with boxes.
bool MeasuresPrimitives(const btCollisionShape& a, const btCollisionShape& b);

/// Distance between the surfaces of two colliders' shapes when MeasuresPrimitives; false for
/// any other pair (the backend measures it).
bool PrimitiveDistance(const btCollisionShape& a, const btTransform& poseA,
                       const btCollisionShape& b, const btTransform& poseB, btScalar& distance);

} // namespace Engine
