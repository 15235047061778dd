/*
 * Collides two boxes with Bullet's box-box test first and a general convex algorithm as fallback.
 * Both write to one contact manifold, which this object creates, hands to them and releases.
 */
#include "engine/physics/detail/BoxPairAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

#include <new>

namespace Engine {

btCollisionAlgorithm*
BoxPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) {
    // The memory comes from the dispatcher, so the object is built in place.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxPairAlgorithm));
    return new (memory) BoxPairAlgorithm(ci, a, b, *m_convex);
}

BoxPairAlgorithm::BoxPairAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                   const btCollisionObjectWrapper* a,
                                   const btCollisionObjectWrapper* b,
                                   btCollisionAlgorithmCreateFunc& convex)
    : btCollisionAlgorithm(ci) {
    // Made before the two inner algorithms, because both receive it when they are constructed.
    m_manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm));
    m_boxes = new (memory) btBoxBoxCollisionAlgorithm(m_manifold, ci, a, b);
    // A copy, so the caller's construction info keeps its own manifold.
    btCollisionAlgorithmConstructionInfo shared = ci;
    shared.m_manifold = m_manifold;
    m_convex = convex.CreateCollisionAlgorithm(shared, a, b);
}

BoxPairAlgorithm::~BoxPairAlgorithm() {
    for (btCollisionAlgorithm* algorithm : {m_boxes, m_convex}) {
        // Placement new needs an explicit destructor call before the dispatcher takes the memory
        // back. The manifold goes last, after both algorithms that point to it.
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
    // An unchanged count runs the convex test: 0 before and 0 after does, 0 before and 4 after
    // does not.
    if (m_manifold->getNumContacts() == before)
        m_convex->processCollision(a, b, info, result);
}

} // namespace Engine
