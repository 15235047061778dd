#include "engine/physics/detail/QueryPairAlgorithms.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

#include <cmath>
#include <new>

namespace Engine {

btCollisionAlgorithm*
BoxPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxPairAlgorithm));
    return new (memory) BoxPairAlgorithm(ci, a, b, *m_convex);
}

BoxPairAlgorithm::BoxPairAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                   const btCollisionObjectWrapper* a,
                                   const btCollisionObjectWrapper* b,
                                   btCollisionAlgorithmCreateFunc& convex)
    : btCollisionAlgorithm(ci) {
    m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
    m_boxes = new (memory) btBoxBoxCollisionAlgorithm(m_manifold, ci, a, b);
    btCollisionAlgorithmConstructionInfo shared = ci;
    shared.m_manifold = m_manifold;
    m_convex = convex.CreateCollisionAlgorithm(shared, a, b);
}

BoxPairAlgorithm::~BoxPairAlgorithm() {
    for (btCollisionAlgorithm* algorithm : {m_boxes, m_convex}) {
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
    }
    m_dispatcher->releaseManifold(m_manifold);
}

void BoxPairAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                        const btCollisionObjectWrapper* b,
                                        const btDispatcherInfo& info, btManifoldResult* result) {
    result->setPersistentManifold(m_manifold);
    const int before = m_manifold->getNumContacts();
    m_boxes->processCollision(a, b, info, result);
    if (m_manifold->getNumContacts() == before)
        m_convex->processCollision(a, b, info, result);
}

btCollisionAlgorithm*
SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                         const btCollisionObjectWrapper* a,
                                                         const btCollisionObjectWrapper* b) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
    return new (memory) SphereBoxAlgorithm(ci, a, b);
}

SphereBoxAlgorithm::SphereBoxAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                       const btCollisionObjectWrapper* a,
                                       const btCollisionObjectWrapper* b)
    : btCollisionAlgorithm(ci) {
    m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

SphereBoxAlgorithm::~SphereBoxAlgorithm() {
    m_dispatcher->releaseManifold(m_manifold);
}

void SphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                          const btCollisionObjectWrapper* b,
                                          const btDispatcherInfo&, btManifoldResult* result) {
    const bool sphereFirst = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* sphereWrap = sphereFirst ? a : b;
    const btCollisionObjectWrapper* boxWrap = sphereFirst ? b : a;
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btVector3 centre = sphereWrap->getWorldTransform().getOrigin();
    const btVector3 local = boxPose.invXform(centre);
    const btVector3 half = box->getHalfExtentsWithMargin();

    // Surface point of the box nearest the centre and the outward normal there (box space).
    btVector3 surface = local, normal(0, 1, 0);
    float gap; // signed distance of the centre from the box surface
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        if (local[axis] > half[axis]) {
            surface[axis] = half[axis];
            inside = false;
        } else if (local[axis] < -half[axis]) {
            surface[axis] = -half[axis];
            inside = false;
        }
    }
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
        normal = btVector3(0, 0, 0);
        normal[nearest] = side;
        surface[nearest] = side * half[nearest];
        gap = -float(depth);
    } else {
        const btVector3 out = local - surface;
        gap = float(out.length());
        normal = out / gap;
    }
    const btScalar distance = gap - sphere->getRadius();
    result->setPersistentManifold(m_manifold);
    if (distance > m_manifold->getContactBreakingThreshold())
        return;
    const btVector3 normalWorld = boxPose.getBasis() * normal; // from the box to the sphere
    // The result wants the point on the second object and the normal pointing from it.
    if (sphereFirst)
        result->addContactPoint(normalWorld, boxPose(surface), distance);
    else
        result->addContactPoint(-normalWorld, centre - normalWorld * sphere->getRadius(), distance);
}

namespace {

/// A sphere or a capsule as a core segment swept by a radius, in world space.
struct Swept {
    btVector3 from, to;
    btScalar radius;
};

Swept SweptOf(const btCollisionObjectWrapper* w) {
    const btTransform& pose = w->getWorldTransform();
    const btCollisionShape* shape = w->getCollisionShape();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        return {pose.getOrigin(), pose.getOrigin(), r};
    }
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    btVector3 axis(0, 0, 0);
    axis[capsule->getUpAxis()] = capsule->getHalfHeight();
    return {pose(-axis), pose(axis), capsule->getRadius()};
}

btVector3 NearestOnSegment(const btVector3& from, const btVector3& to, const btVector3& point) {
    const btVector3 d = to - from;
    const btScalar length2 = d.length2();
    if (length2 <= SIMD_EPSILON)
        return from;
    const btScalar t = btClamped((point - from).dot(d) / length2, btScalar(0), btScalar(1));
    return from + d * t;
}

} // namespace

btCollisionAlgorithm*
SpherePairAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                          const btCollisionObjectWrapper* a,
                                                          const btCollisionObjectWrapper* b) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SpherePairAlgorithm));
    return new (memory) SpherePairAlgorithm(ci, a, b);
}

SpherePairAlgorithm::SpherePairAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* a,
                                         const btCollisionObjectWrapper* b)
    : btCollisionAlgorithm(ci) {
    m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
}

SpherePairAlgorithm::~SpherePairAlgorithm() {
    m_dispatcher->releaseManifold(m_manifold);
}

void SpherePairAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                           const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    // At least one side is a sphere, whose segment is a point; measure from the other's
    // segment to it.
    const Swept A = SweptOf(a), B = SweptOf(b);
    const bool bIsPoint = B.from == B.to;
    const btVector3 centre = bIsPoint ? B.from : A.from;
    const btVector3 onSegment =
        bIsPoint ? NearestOnSegment(A.from, A.to, centre) : NearestOnSegment(B.from, B.to, centre);
    // Normal from b towards a, as the result wants.
    btVector3 normal = bIsPoint ? onSegment - centre : centre - onSegment;
    const btScalar apart = normal.length();
    normal = apart > SIMD_EPSILON ? normal / apart : btVector3(0, 1, 0);
    const btScalar distance = apart - A.radius - B.radius;
    result->setPersistentManifold(m_manifold);
    if (distance > m_manifold->getContactBreakingThreshold())
        return;
    const btVector3 bCore = bIsPoint ? centre : onSegment;
    result->addContactPoint(normal, bCore + normal * B.radius, distance);
}

} // namespace Engine
