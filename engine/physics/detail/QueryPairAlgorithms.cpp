/*
 * Creates and runs the contact routines for box-box, sphere-box and sphere-sphere or
 * sphere-capsule pairs. Each algorithm takes a manifold from the dispatcher when it is built,
 * points the result at it on every run and gives it back when it is destroyed. The sphere routines
 * compute one contact in closed form with the measures of PairGeometry.h, while the box routine
 * delegates to two inner algorithms that share its manifold. Contacts follow the backend's
 * convention: a point on the second object, a normal from the second object towards the first, and
 * a distance that is negative in overlap.
 */
#include "engine/physics/detail/QueryPairAlgorithms.h"

#include "engine/physics/detail/PairGeometry.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

#include <cmath>
#include <new>

namespace Engine {

btCollisionAlgorithm*
BoxPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) {
    // The memory comes from the dispatcher, so the algorithm is built with placement new and must
    // go back through freeCollisionAlgorithm, not delete.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxPairAlgorithm));
    return new (memory) BoxPairAlgorithm(ci, a, b, *m_convex);
}

BoxPairAlgorithm::BoxPairAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                   const btCollisionObjectWrapper* a,
                                   const btCollisionObjectWrapper* b,
                                   btCollisionAlgorithmCreateFunc& convex)
    : btCollisionAlgorithm(ci) {
    // The manifold has to exist before the inner algorithms, because both are handed it instead of
    // making their own.
    m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
    m_boxes = new (memory) btBoxBoxCollisionAlgorithm(m_manifold, ci, a, b);
    // `ci` itself stays unchanged; only this copy carries the manifold to the fallback's create
    // function.
    btCollisionAlgorithmConstructionInfo shared = ci;
    shared.m_manifold = m_manifold;
    m_convex = convex.CreateCollisionAlgorithm(shared, a, b);
}

BoxPairAlgorithm::~BoxPairAlgorithm() {
    // The inner algorithms were built with placement new, so each needs its destructor called
    // before its memory is returned. The manifold goes last, as both of them still refer to it
    // until then.
    for (btCollisionAlgorithm* algorithm : {m_boxes, m_convex}) {
        algorithm->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algorithm);
    }
    m_dispatcher->releaseManifold(m_manifold);
}

void BoxPairAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                        const btCollisionObjectWrapper* b,
                                        const btDispatcherInfo& info, btManifoldResult* result) {
    // Contacts are added to whichever manifold the result holds, so it is set before either
    // routine runs.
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

// Works for either order of the pair: the sphere is found by shape type, and the contact is turned
// round when the sphere is the second object.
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
    const BoxGap g = MeasureBoxGap(*box, boxPose, centre);
    // The gap is the centre's, so the radius comes off here. A box with half extents of 0.5 and a
    // sphere of radius 0.5 centred 1.02 along the box's x axis give a gap of 0.52 and a distance
    // of 0.02.
    const btScalar distance = g.gap - sphere->getRadius();
    result->setPersistentManifold(m_manifold);
    // Pairs slightly apart still make a contact with a positive distance; beyond the manifold's
    // breaking threshold none is added.
    if (distance > m_manifold->getContactBreakingThreshold())
        return;
    const btVector3 normalWorld = boxPose.getBasis() * g.normal; // from the box to the sphere
    // The result wants the point on the second object and the normal pointing from it.
    if (sphereFirst)
        result->addContactPoint(normalWorld, boxPose(g.surface), distance);
    else
        result->addContactPoint(-normalWorld, centre - normalWorld * sphere->getRadius(), distance);
}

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

// For spheres of radius 0.5 with a at (1.2, 0, 0) and b at the origin, the normal is (1, 0, 0),
// the distance 0.2 and the contact point on b (0.5, 0, 0).
void SpherePairAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                           const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    // At least one side is a sphere, whose segment is a point; measure from the other's
    // segment to it.
    const Swept A = SweptOf(*a->getCollisionShape(), a->getWorldTransform());
    const Swept B = SweptOf(*b->getCollisionShape(), b->getWorldTransform());
    // Exact comparison works because SweptOf returns a sphere's origin twice. If b is not a point,
    // a must be the sphere, so A.from is its centre.
    const bool bIsPoint = B.from == B.to;
    const btVector3 centre = bIsPoint ? B.from : A.from;
    const btVector3 onSegment =
        bIsPoint ? NearestOnSegment(A.from, A.to, centre) : NearestOnSegment(B.from, B.to, centre);
    // Normal from b towards a, as the result wants.
    btVector3 normal = bIsPoint ? onSegment - centre : centre - onSegment;
    const btScalar apart = normal.length();
    // When the sphere's centre lies on the other's core there is no direction to normalize, so up
    // is used.
    normal = apart > SIMD_EPSILON ? normal / apart : btVector3(0, 1, 0);
    const btScalar distance = apart - A.radius - B.radius;
    result->setPersistentManifold(m_manifold);
    if (distance > m_manifold->getContactBreakingThreshold())
        return;
    // The point on b starts from b's own core: its centre if b is the point, otherwise the nearest
    // point of its segment.
    const btVector3 bCore = bIsPoint ? centre : onSegment;
    result->addContactPoint(normal, bCore + normal * B.radius, distance);
}

} // namespace Engine
