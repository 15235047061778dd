#pragma once
// Pair routines of the query world, which finds the touching pairs every step: cheaper stand-ins
// for the backend's general convex routine that still measure pairs a little apart, as touching
// within the contact offset needs.

#include <btBulletCollisionCommon.h>

namespace Engine {

/// Box-box pairs. The backend's box-box routine is cheap but only sees boxes that overlap; this
/// runs it first and the general convex routine only when the boxes do not overlap, both
/// writing into one manifold.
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

/// Sphere-box pairs, solved exactly: the nearest point of the box to the sphere's centre, or
/// the nearest face when the centre is inside. The box's edges are sharp, as the box is.
class SphereBoxAlgorithm final : public btCollisionAlgorithm {
public:
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

    SphereBoxAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                       const btCollisionObjectWrapper* b);
    ~SphereBoxAlgorithm() override;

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
};

/// Pairs of a sphere with a sphere or a capsule, solved exactly: the nearest point of the
/// capsule's core segment (or the other sphere's centre) to the sphere's centre.
class SpherePairAlgorithm final : public btCollisionAlgorithm {
public:
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };

    SpherePairAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b);
    ~SpherePairAlgorithm() override;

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
};

} // namespace Engine
