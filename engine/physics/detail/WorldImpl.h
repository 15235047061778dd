#pragma once
// Private state of PhysicsWorld; the only header that includes the physics backend. Two backend
// worlds live side by side:
// - the query world holds one collision object per enabled collider (triggers included). Queries
//   run against its broadphase. The touching pairs are found by our own stage (WorldPairs.cpp):
//   colliders whose padded bounds changed wait in a move buffer, one pair search per step runs
//   over them, and the pairs whose bounds overlap are measured each step (analytically for
//   triggers of spheres, capsules and boxes, by the backend's pair routines otherwise). The
//   backend's own pair cache stays empty;
// - the dynamics world holds what the solver needs: static solid colliders and one rigid body per
//   body, whose compound shape gathers the body's solid colliders. It is stepped only while a
//   dynamic body exists.

#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

inline constexpr uint32_t k_NoSlot = 0xffffffffu;
/// Colliders closer than this count as touching, for pairs and events.
inline constexpr float k_ContactOffset = 0.01f;
/// Padding of the bounds a moved collider registers with the broadphases: while its shape stays
/// inside them (spinning in place, bobbing, creeping) the broadphase is left alone. Each update
/// re-inserts the collider into a tree and collides it against both of the broadphase's trees.
inline constexpr float k_BoundsMargin = 0.1f;
/// A collider that outgrew its padded bounds by moving on gets them stretched ahead by the way it
/// came since they were last set (up to this much), so a steadily moving one outgrows them about
/// half as often.
inline constexpr float k_BoundsStretchLimit = 0.5f;

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

/// What a backend object stands for; stored in its user index 2, the slot in user index 1.
enum class ObjectKind : int { QueryCollider = 1, StaticSolid = 2, Body = 3 };

struct ColliderRecord {
    uint32_t generation = 1;
    bool alive = false;
    uint32_t serial = 0; ///< creation order, the tie-breaker of every sorted result
    ColliderDesc desc;   ///< shape, frame, layer, flags as last set
    uint32_t body = k_NoSlot;
    std::vector<uint32_t> ignored; ///< slots this collider does not pair with

    // Backend state, rebuilt whenever the shape or scale changes.
    std::unique_ptr<btStridingMeshInterface> meshInterface;
    std::shared_ptr<btCollisionShape> shape;    ///< shared by colliders of one primitive size
    std::array<float, 4> shapeKey{-1, 0, 0, 0}; ///< the primitive's kind and size; -1: none
    bool shapeCached = false;                   ///< listed in the shape cache under shapeKey
    /// The collider's own shape while it uses a shared one again (a pooled object back at its
    /// first size), kept for its next resize; spareKind is its primitive kind.
    std::shared_ptr<btCollisionShape> spareShape;
    float spareKind = -1;
    btTransform shapeOffset = btTransform::getIdentity(); ///< shape origin in the frame's space
    btTransform local = btTransform::getIdentity(); ///< frame · shapeOffset, in the parent's space
    std::unique_ptr<btCollisionObject> queryObject;
    std::unique_ptr<btCollisionObject> staticObject; ///< the solver's copy of a static solid
    bool inQueryWorld = false;
    bool inDynamicsWorld = false;
    /// Bounds registered with the query broadphase (and the solver's, for a static solid once it
    /// moved): the shape's padded by k_BoundsMargin when they were last outgrown.
    btVector3 proxyMin{0, 0, 0}, proxyMax{0, 0, 0};
    btVector3 proxyCentre{0, 0, 0}; ///< centre of the shape's bounds when they were last set
    bool solverPadded = false;      ///< the static solid's solver bounds are the padded ones
    /// Leaf in the pairing tree while the collider pairs with every other (PairsWithAll).
    btDbvtNode* pairingLeaf = nullptr;
    bool shapeValid = false; ///< false after a refused shape: the collider stays out of both worlds
};

struct BodyRecord {
    uint32_t generation = 1;
    bool alive = false;
    bool enabled = true; ///< a disabled body is out of the solver and carries no colliders
    BodyDesc desc;
    std::vector<uint32_t> colliders; ///< attached collider slots, in creation order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder; ///< shape of a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    bool compoundDirty = true;
    bool hasTarget = false;
    btTransform target = btTransform::getIdentity();
    bool inContact = false;   ///< touched something in the last solver step
    bool posedByStep = false; ///< the last step set its pose (see PhysicsWorld::bodyPosedByStep)
    float ccdRadius = 0;      ///< radius of the sphere swept for continuous detection
};

/// Two colliders whose padded bounds overlap and that may pair: found by the pair search when
/// one of them entered the move buffer, measured every step, dropped once the bounds part or
/// either leaves the query world. Each pair sits in a list of each side's pairs.
struct ProxyPair {
    uint64_t key = 0; ///< as TouchingPair::key: the order of events, fixed for the pair's life
    uint32_t slot[2] = {k_NoSlot, k_NoSlot}; ///< in the backend's order (its proxies' ids)
    uint32_t next[2] = {k_NoSlot, k_NoSlot}; ///< next pair of slot[i], k_NoSlot at the end
    uint32_t prev[2] = {k_NoSlot, k_NoSlot};
    /// The backend's pair routine, made at the first measure; null for analytic pairs and
    /// pairs not measured yet.
    btCollisionAlgorithm* algorithm = nullptr;
    bool analytic = false; ///< a trigger pair of primitives: measured without the backend
    bool alive = false;
};

/// A touching pair of the last step, ordered by the colliders' creation order.
struct TouchingPair {
    uint64_t key = 0; ///< creation serials of the two colliders, the older one high
    uint32_t slotA = 0, slotB = 0;
    bool isTrigger = false;
    uint32_t firstPoint = 0, pointCount = 0; ///< into Impl::framePoints
    bool operator<(const TouchingPair& o) const { return key < o.key; }
};

/// One hit gathered by a cast before sorting.
struct CastHit {
    uint32_t slot = 0;
    float distance = 0;
    btVector3 point, normal;
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    void Error(const std::string& text) const;

    // Ids.
    ColliderRecord* Get(ColliderId id);
    const ColliderRecord* Get(ColliderId id) const;
    BodyRecord* Get(BodyId id);
    const BodyRecord* Get(BodyId id) const;
    ColliderId IdOf(uint32_t slot) const { return {slot, colliders[slot].generation}; }

    // Colliders.
    bool BuildShape(ColliderRecord& c);
    /// Size of a box, sphere or capsule as the backend builds it: kind, then its dimensions.
    using PrimitiveKey = std::array<float, 4>;
    /// Identical primitives are one backend shape: a crowd's capsules are then one object that
    /// every step reads, not thousands. `build(memory)` constructs the shape in `memory` (null:
    /// allocate it); it runs when no shape of that size is listed. A resize that finds none
    /// gives the collider a shape of its own, rebuilt in place at later resizes (and kept while
    /// it shares a listed one meanwhile): a growing collider allocates nothing at each size.
    template <class Build>
    std::shared_ptr<btCollisionShape> SharedShape(ColliderRecord& c, const PrimitiveKey& key,
                                                  Build&& build);
    static void UpdateLocal(ColliderRecord& c) {
        c.local = btTransform(ToBt(c.desc.rotation), ToBt(c.desc.position)) * c.shapeOffset;
    }
    btTransform FrameTransform(const ColliderRecord& c) const; ///< frame in world space
    btTransform WorldTransform(const ColliderRecord& c) const; ///< shape origin in world space
    void AddToWorlds(uint32_t slot);
    void RemoveFromWorlds(uint32_t slot);
    void Refresh(uint32_t slot) {
        RemoveFromWorlds(slot);
        AddToWorlds(slot);
    }
    void SyncQueryObject(ColliderRecord& c);
    /// Widens the broadphase bounds of a collider whose shape left them; `added` registers them
    /// for a collider that just entered the worlds.
    void UpdateProxyBounds(ColliderRecord& c, bool added);
    /// Rebuilds a broadphase's trees once enough leaves arrived (added or jumped) since the last
    /// rebuild: the backend inserts greedily, and leaves that arrive in order (a road built or
    /// recycled part by part) otherwise grow one long branch that every insert and pair search
    /// walks down.
    static void Rebalance(btDbvtBroadphase& broadphase, uint32_t& inserts);
    void DropPairs(uint32_t slot);
    bool IsDynamicBodyCollider(const ColliderRecord& c) const;
    bool DetectsCollisions(const ColliderRecord& c) const;

    // Pairs (WorldPairs.cpp).
    /// Puts a collider whose padded bounds changed (or that entered the query world) in the
    /// move buffer, once.
    void QueueMoved(uint32_t slot);
    /// Triggers and colliders of dynamic bodies may pair with any collider; the rest only with
    /// those. The pairing tree holds the first kind, so a moved collider of the second kind
    /// (a kinematic crowd) searches it alone.
    bool PairsWithAll(uint32_t slot) const {
        return pairInfo[slot].trigger || pairInfo[slot].dynamicBody;
    }
    /// Keeps the collider's leaf in the pairing tree in step with its padded bounds.
    void UpdatePairingLeaf(ColliderRecord& c, uint32_t slot);
    /// The step's one pair search: each queued collider still in the query world meets the
    /// colliders its padded bounds overlap; a pair both sides of which are queued is found by
    /// one of them only. New pairs are listed; existing ones are kept.
    void FindNewPairs();
    bool HasPair(uint32_t a, uint32_t b) const;
    void AddPair(uint32_t a, uint32_t b);
    void ReleasePair(uint32_t index);
    /// Brings the step's new pairs into pairOrder and drops the released ones from it.
    void MergeNewPairs();
    /// Drops every pair of a collider leaving the query world (its routines go with them).
    void ReleasePairs(uint32_t slot);
    bool Ignores(uint32_t a, uint32_t b) const;
    bool PairAllowed(uint32_t a, uint32_t b) const;
    bool SolverPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

    // Bodies.
    /// Gives a body slot the state of a new body made from `desc` (the desc already checked),
    /// reusing the backend objects the slot holds.
    void InitBody(uint32_t slot, const BodyDesc& desc);
    /// Leaves the body's colliders static at their world pose, as a body's end does.
    void DetachColliders(BodyRecord& b);
    void RebuildBody(uint32_t slot);
    void AddBodyToWorld(BodyRecord& b);
    void SyncBodyColliders(const BodyRecord& b);
    bool AnyDynamicBody() const;
    /// Continuous detection: a fast body that passed through a solid collider during the step
    /// is put back where it first touched it, so the next step resolves the contact.
    void ClampFastBody(uint32_t slot, const btTransform& start);

    // Queries.
    /// Whether a query sees the collider behind a query-world proxy. The proxy's filter group
    /// holds the collider's layer bit and its mask the trigger flag, so the common case reads
    /// nothing else.
    bool PassesFilter(const btBroadphaseProxy* proxy, const QueryFilter& f) const;
    float ClipToWorld(const btVector3& origin, const btVector3& dir, float maxDistance,
                      float padding) const;
    void RayHits(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& f,
                 bool nearestOnly, std::vector<CastHit>& out) const;
    /// Casts a convex shape. With reportInitial, colliders that overlap at the start are hits
    /// at distance 0; without it they are skipped along with every surface the cast leaves
    /// (what moving characters and body sweeps need).
    void CastShape(const btConvexShape& shape, const btTransform& start, Vector3 direction,
                   float maxDistance, const QueryFilter& f, bool reportInitial, bool nearestOnly,
                   std::vector<CastHit>& out) const;
    void OverlapShape(btCollisionShape& shape, const btTransform& pose, const QueryFilter& f,
                      std::vector<uint32_t>& out) const;
    /// Point of the collider nearest to a world point (the point itself when inside).
    btVector3 ClosestPointOn(const ColliderRecord& c, const btVector3& point) const;
    int WriteHits(std::vector<CastHit>& hits, std::span<PhysicsHit> results) const;
    int WriteOverlaps(std::vector<uint32_t>& slots, std::span<ColliderId> results) const;
    bool Penetration(btCollisionObject* a, btCollisionObject* b, btVector3& normal,
                     float& depth) const;

    // Step.
    /// Measures every listed pair (dropping those whose bounds parted) into `current`, sorted.
    void CollectTouchingPairs();
    void DiffPairs();

    PhysicsErrorHandler errorHandler;
    Vector3 gravityVector{0, -9.81f, 0};
    bool hitTriggers = true;
    std::array<uint32_t, k_LayerCount> layerMatrix;

    std::map<PrimitiveKey, std::weak_ptr<btCollisionShape>> shapeCache;
    size_t shapeCachePruned = 16;
    std::vector<ColliderRecord> colliders;
    std::vector<uint32_t> serials; ///< colliders[i].serial, packed for sorting
    /// What the pair filter and the pair pass read of each collider, packed apart from the
    /// records so a step touches little memory. Written by AddToWorlds, through which every
    /// change to what may pair goes.
    struct PairInfo {
        uint64_t ownerKey = 0;
        uint32_t body = k_NoSlot;
        uint8_t layer = 0;
        bool trigger = false, dynamicBody = false, detects = true, hasIgnores = false;
        bool queued = false;           ///< in the move buffer
        uint32_t firstPair = k_NoSlot; ///< head of the list of its pairs
        uint32_t pairCount = 0;        ///< length of that list
    };
    std::vector<PairInfo> pairInfo;
    std::vector<uint32_t> freeColliders;
    std::vector<BodyRecord> bodies;
    std::vector<uint32_t> freeBodies;
    uint32_t nextSerial = 1;
    int dynamicBodyCount = 0;
    uint32_t queryInserts = 0, solverInserts = 0; ///< leaves that arrived in each broadphase

    std::vector<ProxyPair> proxyPairs;
    /// Live pairs sorted by key, so measuring them in this order lists touching pairs sorted.
    /// Pairs found by a step are merged in at its start; released ones leave it then, and
    /// only then is their entry free for another pair.
    std::vector<uint32_t> pairOrder, newPairs, mergedOrder;
    std::vector<uint32_t> freePairs, releasedPairs;
    btManifoldArray pairManifolds;
    std::vector<uint32_t> moveBuffer;
    btAlignedObjectArray<const btDbvtNode*> treeStack; ///< the pair search's, kept between steps
    btDbvt pairingTree; ///< padded bounds of the colliders that PairsWithAll; leaf data: slot

    std::vector<TouchingPair> touching; ///< pairs of the last step, sorted
    std::vector<TouchingPair> current;  ///< scratch for the step in progress
    std::vector<ContactPoint> framePoints;
    std::vector<PairEvent> eventList;
    std::vector<ContactPoint> eventPoints;

    // Scratch space reused by steps and queries (the world is used from one thread).
    std::vector<uint32_t> stepShifted, stepMoved, detachScratch;
    std::vector<std::pair<uint32_t, btTransform>> stepFast;
    mutable std::vector<CastHit> queryHits, castSwept;
    mutable std::vector<uint32_t> querySlots, castInitial;
    mutable std::vector<CastHit> sweepHits, sweepAll, moverHits; // body sweeps, character moves
    std::vector<CastHit> clampHits;                              // the fast-body clamp of each step
    mutable std::vector<uint32_t> moverSlots;
    mutable btCollisionObject probe;

    // Backend objects, declared in construction order.
    std::unique_ptr<btDefaultCollisionConfiguration> queryConfig;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxPairs, sphereBoxPairs, spherePairs;
    std::unique_ptr<btCollisionDispatcher> queryDispatcher;
    std::unique_ptr<btNullPairCache> queryPairCache; ///< pairs are ours, so the backend keeps none
    std::unique_ptr<btDbvtBroadphase> queryBroadphase;
    std::unique_ptr<btCollisionWorld> queryWorld;

    std::unique_ptr<btDefaultCollisionConfiguration> solverConfig;
    std::unique_ptr<btCollisionDispatcher> solverDispatcher;
    std::unique_ptr<btDbvtBroadphase> solverBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamicsWorld;
    std::unique_ptr<btOverlapFilterCallback> solverFilter;
};

inline uint32_t SlotOf(const btCollisionObject* o) {
    return uint32_t(o->getUserIndex());
}
inline ObjectKind KindOf(const btCollisionObject* o) {
    return ObjectKind(o->getUserIndex2());
}

} // namespace Engine
