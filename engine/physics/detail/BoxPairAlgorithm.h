#pragma once
// Box-box pairs of the query world. The backend's box-box routine is cheap but only sees boxes
// that overlap; the general convex routine also measures boxes a little apart, which touching
// within the contact offset needs, at several times the cost. This runs the box routine first
// and the convex one only when the boxes do not overlap, both writing into one manifold.

#include <btBulletCollisionCommon.h>

namespace Engine {

class BoxPairAlgorithm final : public btCollisionAlgorithm {
public:
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        /// `convex` makes the fallback; it must take the manifold it is given.
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* convex) : m_convex(convex) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;

    private:
        btCollisionAlgorithmCreateFunc* m_convex;
    };

    BoxPairAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                     const btCollisionObjectWrapper* b, btCollisionAlgorithmCreateFunc& convex);
    ~BoxPairAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        manifolds.push_back(m_manifold);
    }

private:
    btPersistentManifold* m_manifold;
    btCollisionAlgorithm* m_boxes;
    btCollisionAlgorithm* m_convex;
};

} // namespace Engine
