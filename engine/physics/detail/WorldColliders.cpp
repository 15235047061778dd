// Collider records: creation, shapes, frames, flags and the pair filters.

#include "engine/physics/detail/WorldImpl.h"

#include "engine/physics/detail/QueryPairAlgorithms.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Engine {
namespace {

/// Solver pairs: the backend's static/dynamic groups, then layers and ignored pairs.
struct SolverPairFilter : btOverlapFilterCallback {
    // Keeps a reference to the world, so the Impl has to outlive the filter. The Impl constructor
    // creates it and hands it to the solver's pair cache.
    explicit SolverPairFilter(const PhysicsWorld::Impl& w) : world(w) {}
    // With a filter callback set, the backend skips its own group and mask test, so this repeats
    // that test first. It is also the cheap way out before the walk over colliders in
    // SolverPairAllowed.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return world.SolverPairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                       static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld::Impl& world;
};

bool Finite(Vector3 v) {
    return v.isFinite();
}

// Returns the reason a shape can't be built, or an empty string when it can. Negative sizes pass,
// since BuildShape takes absolute values. The scale is not looked at here: CreateCollider and
// SetColliderFrame check that it is finite before they get this far.
std::string ShapeProblem(const ShapeDesc& s) {
    // These fields are tested whatever the type, so a box with a NaN radius is refused even though
    // a box never uses the radius.
    if (!Finite(s.center) || !Finite(s.size) || !std::isfinite(s.radius) ||
        !std::isfinite(s.height))
        return "non-finite shape size or centre";
    if (s.type == ShapeType::Capsule && (s.direction < 0 || s.direction > 2))
        return "capsule direction must be 0, 1 or 2";
    if (s.type == ShapeType::Mesh) {
        // Indices come in threes: 6 make two triangles, 7 are refused.
        if (!s.mesh || s.mesh->indices.size() < 3 || s.mesh->indices.size() % 3 != 0)
            return "mesh needs whole triangles";
        for (const Vector3& v : s.mesh->vertices)
            if (!v.isFinite())
                return "mesh has a non-finite vertex";
        // At least three indices in range also prove that the mesh has a vertex, which BuildShape
        // relies on when it takes the address of vertices[0].
        for (int i : s.mesh->indices)
            if (i < 0 || size_t(i) >= s.mesh->vertices.size())
                return "mesh index out of range";
    }
    if (s.type == ShapeType::Heightfield) {
        // A 3 x 4 field needs exactly 12 heights. The backend reads the samples by row and column
        // from a bare pointer, so a shorter array would be read past its end.
        const HeightfieldData* h = s.heightfield.get();
        if (!h || h->samplesX < 2 || h->samplesZ < 2 ||
            h->heights.size() != size_t(h->samplesX) * size_t(h->samplesZ))
            return "heightfield needs at least 2 x 2 samples and one height per sample";
        // Written as !(x > 0) rather than x <= 0 so that NaN is refused as well.
        if (!(h->cellSizeX > 0) || !(h->cellSizeZ > 0) || !std::isfinite(h->cellSizeX) ||
            !std::isfinite(h->cellSizeZ))
            return "heightfield cell sizes must be positive";
        for (float v : h->heights)
            if (!std::isfinite(v))
                return "heightfield has a non-finite height";
    }
    return {};
}

} // namespace

// Sets up two separate backend worlds: one for queries and contact measuring, with a proxy per
// enabled collider, and one that the solver steps. Each part is created before those that take a
// pointer to it, and those pointers do not own anything, so the parts must stay alive as long as
// their users.
PhysicsWorld::Impl::Impl() {
    // All bits set: at the start each layer collides with each other layer and with itself.
    layerMatrix.fill(0xffffffffu);

    queryConfig = std::make_unique<btDefaultCollisionConfiguration>();
    queryDispatcher = std::make_unique<btCollisionDispatcher>(queryConfig.get());
    // One absolute contact threshold for every shape, and pair routines that measure
    // near-but-apart pairs like all others: exact ones for spheres with spheres, capsules and
    // boxes, the box routine for boxes while they overlap, the general convex one elsewhere.
    queryDispatcher->setDispatcherFlags(0);
    // The general convex routine, handed to the box pairs as their fallback for boxes that do not
    // overlap.
    btCollisionAlgorithmCreateFunc* convex = queryConfig->getCollisionAlgorithmCreateFunc(
        CONVEX_SHAPE_PROXYTYPE, CONVEX_SHAPE_PROXYTYPE);
    boxPairs = std::make_unique<BoxPairAlgorithm::CreateFunc>(convex);
    queryDispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                                 boxPairs.get());
    sphereBoxPairs = std::make_unique<SphereBoxAlgorithm::CreateFunc>();
    // The dispatcher looks routines up by an ordered pair of types, so a mixed pair has to be
    // registered both ways round.
    queryDispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                                 sphereBoxPairs.get());
    queryDispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                                 sphereBoxPairs.get());
    spherePairs = std::make_unique<SpherePairAlgorithm::CreateFunc>();
    for (int other : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        queryDispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, other,
                                                     spherePairs.get());
        queryDispatcher->registerCollisionCreateFunc(other, SPHERE_SHAPE_PROXYTYPE,
                                                     spherePairs.get());
    }
    // Deferred: moving a proxy never searches for pairs (the move buffer does, once a step).
    queryPairCache = std::make_unique<btNullPairCache>();
    queryBroadphase = std::make_unique<btDbvtBroadphase>(queryPairCache.get());
    queryBroadphase->m_deferedcollide = true;
    queryWorld = std::make_unique<btCollisionWorld>(queryDispatcher.get(), queryBroadphase.get(),
                                                    queryConfig.get());
    queryWorld->setForceUpdateAllAabbs(false);

    solverConfig = std::make_unique<btDefaultCollisionConfiguration>();
    solverDispatcher = std::make_unique<btCollisionDispatcher>(solverConfig.get());
    solverBroadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamicsWorld = std::make_unique<btDiscreteDynamicsWorld>(
        solverDispatcher.get(), solverBroadphase.get(), solver.get(), solverConfig.get());
    dynamicsWorld->setForceUpdateAllAabbs(false);
    dynamicsWorld->setGravity(ToBt(gravityVector));
    // Installed while the solver world is still empty, so no pair can enter the cache unfiltered.
    solverFilter = std::make_unique<SolverPairFilter>(*this);
    solverBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(solverFilter.get());
}

// Takes bodies and then colliders out while both worlds still exist. The worlds hold bare pointers
// to these objects and would otherwise be left with dangling ones, depending on the order in which
// members are destroyed.
PhysicsWorld::Impl::~Impl() {
    for (BodyRecord& b : bodies)
        if (b.body && b.body->isInWorld())
            dynamicsWorld->removeRigidBody(b.body.get());
    for (uint32_t i = 0; i < colliders.size(); ++i)
        RemoveFromWorlds(i);
}

void PhysicsWorld::Impl::Error(const std::string& text) const {
    std::string line = "[PHYSICS] " + text;
    if (errorHandler)
        errorHandler(line);
    else
        std::cerr << line << '\n';
}

// Resolves an id to its record, or null when the slot is out of range, dead or reused since:
// DestroyCollider raises the generation, so old ids stop matching. The pointer goes into the
// collider array and is void once CreateCollider grows that array.
ColliderRecord* PhysicsWorld::Impl::Get(ColliderId id) {
    if (id.index >= colliders.size())
        return nullptr;
    ColliderRecord& c = colliders[id.index];
    return c.alive && c.generation == id.generation ? &c : nullptr;
}
const ColliderRecord* PhysicsWorld::Impl::Get(ColliderId id) const {
    return const_cast<Impl*>(this)->Get(id);
}
BodyRecord* PhysicsWorld::Impl::Get(BodyId id) {
    if (id.index >= bodies.size())
        return nullptr;
    BodyRecord& b = bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
}
const BodyRecord* PhysicsWorld::Impl::Get(BodyId id) const {
    return const_cast<Impl*>(this)->Get(id);
}

// Finds the shape for a primitive key, trying the cheapest way first: keep the current shape,
// share a cached one, rebuild memory the collider alone owns, and last allocate. The key is the
// kind followed by its sizes. The cache holds weak pointers, so a shape lives as long as some
// collider uses it. The caller must have taken the collider out of both worlds, because a rebuild
// destroys the old shape in place.
template <class Build>
std::shared_ptr<btCollisionShape>
PhysicsWorld::Impl::SharedShape(ColliderRecord& c, const PrimitiveKey& key, Build&& build) {
    if (c.shape && c.shapeKey == key)
        return c.shape;
    // A use count of one means no other collider holds this shape. The cache's weak pointer does
    // not count, so a cached shape can be alone too.
    const bool alone = c.shape && c.shape.use_count() == 1;
    if (auto found = shapeCache.find(key); found != shapeCache.end())
        if (std::shared_ptr<btCollisionShape> shape = found->second.lock()) {
            // Puts the private shape aside when a shared one takes its place, so that the next
            // size without a cache entry can reuse its memory instead of allocating.
            if (alone && !c.shapeCached) {
                c.spareShape = c.shape;
                c.spareKind = c.shapeKey[0];
            }
            c.shapeKey = key;
            c.shapeCached = true;
            return shape;
        }
    std::shared_ptr<btCollisionShape> own;
    // The kinds must match because the memory is reused: a sphere never turns into a box here.
    // Shapes shared with other colliders are left alone, as a rebuild would resize those colliders
    // too.
    if (alone && c.shapeKey[0] == key[0]) {
        // Its own shape from now on: the cache must not hand out the old size any more.
        if (c.shapeCached)
            shapeCache.erase(c.shapeKey);
        own = c.shape;
    } else if (c.spareShape && c.spareKind == key[0]) {
        // The move empties the spare slot, and kind -1 matches no primitive key, so the same
        // memory is not taken twice.
        own = std::move(c.spareShape);
        c.spareKind = -1;
    }
    if (own) {
        btCollisionShape* memory = own.get();
        memory->~btCollisionShape();
        build(static_cast<void*>(memory)); // the same kind, so the same type and size
        c.shapeKey = key;
        c.shapeCached = false;
        return own;
    }
    std::shared_ptr<btCollisionShape> shape(build(nullptr));
    c.shapeKey = key;
    // A shape made for a resize stays the collider's own: colliders resized in step (a crowd
    // growing at once) would otherwise share each new size and need another at the next one.
    c.shapeCached = !c.shape;
    if (!c.shapeCached)
        return shape;
    shapeCache[key] = shape;
    // Sizes that changed at run time leave expired entries: drop them as the cache doubles.
    if (shapeCache.size() >= 2 * shapeCachePruned) {
        std::erase_if(shapeCache, [](const auto& entry) { return entry.second.expired(); });
        shapeCachePruned = std::max<size_t>(shapeCache.size(), 16);
    }
    return shape;
}

namespace {

/// Constructs a primitive in `memory`, or allocates it when that is null.
template <class Shape, class... Args> btCollisionShape* Construct(void* memory, Args... args) {
    return memory ? new (memory) Shape(args...) : new Shape(args...);
}

} // namespace

// Turns desc.shape and desc.scale into a backend shape and its offset from the collider's origin.
// A refused shape returns false before anything has changed, so the previous shape stays in its
// worlds. On success the collider is left out of both worlds, and the caller has to call
// AddToWorlds. The record must be an element of the colliders array, since its slot is worked out
// from its address.
bool PhysicsWorld::Impl::BuildShape(ColliderRecord& c) {
    const ShapeDesc& s = c.desc.shape;
    if (std::string problem = ShapeProblem(s); !problem.empty()) {
        Error("Collider shape refused: " + problem + ".");
        return false;
    }
    // Out of both worlds first: a shape rebuilt in place must not be in use meanwhile.
    RemoveFromWorlds(uint32_t(&c - colliders.data()));
    const Vector3 sc{std::fabs(c.desc.scale.x), std::fabs(c.desc.scale.y),
                     std::fabs(c.desc.scale.z)};
    // The centre keeps the sign of the scale while the sizes use absolute values: centre x = 1
    // with scale x = -2 moves the shape to -2 and makes it twice as wide, not inside out.
    btVector3 offset = ToBt(Vector3::Scale(s.center, c.desc.scale));
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::shared_ptr<btCollisionShape> shape;
    switch (s.type) {
    case ShapeType::Box: {
        // Half extents, as the backend wants them: size 2 with scale 3 gives 3 on that axis.
        Vector3 half = Vector3::Scale(
            {std::fabs(s.size.x) * 0.5f, std::fabs(s.size.y) * 0.5f, std::fabs(s.size.z) * 0.5f},
            sc);
        shape = SharedShape(c, {0, half.x, half.y, half.z}, [&](void* memory) {
            return Construct<btBoxShape>(memory, ToBt(half));
        });
        break;
    }
    case ShapeType::Sphere: {
        // A sphere can't be stretched, so the largest axis scale wins: radius 0.5 with scale (1,
        // 2, 3) gives 1.5.
        const float r = std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z});
        shape = SharedShape(c, {1, r, 0, 0},
                            [&](void* memory) { return Construct<btSphereShape>(memory, r); });
        break;
    }
    case ShapeType::Capsule: {
        // The scale along the capsule's axis stretches its height, and the larger of the other two
        // scales its radius.
        const float axisScale = s.direction == 0 ? sc.x : (s.direction == 1 ? sc.y : sc.z);
        const float radial = s.direction == 0   ? std::max(sc.y, sc.z)
                             : s.direction == 1 ? std::max(sc.x, sc.z)
                                                : std::max(sc.x, sc.y);
        const float r = std::fabs(s.radius) * radial;
        // The height includes both round ends, while the backend wants the part between them.
        // Height 2, radius 0.5 and scale (1, 2, 1) along y give 4 - 1 = 3. A capsule shorter than
        // its two ends gets 0 and becomes a sphere.
        const float cylinder = std::max(std::fabs(s.height) * axisScale - 2.0f * r, 0.0f);
        static_assert(sizeof(btCapsuleShapeX) == sizeof(btCapsuleShape) &&
                      sizeof(btCapsuleShapeZ) == sizeof(btCapsuleShape));
        // Each direction is a kind of its own (2, 3 or 4), so memory of an x capsule is not reused
        // for a z capsule, which is a different class.
        shape = SharedShape(c, {float(2 + s.direction), r, cylinder, 0}, [&](void* memory) {
            if (s.direction == 0)
                return Construct<btCapsuleShapeX>(memory, r, cylinder);
            if (s.direction == 1)
                return Construct<btCapsuleShape>(memory, r, cylinder);
            return Construct<btCapsuleShapeZ>(memory, r, cylinder);
        });
        break;
    }
    case ShapeType::Mesh: {
        // The backend only reads through these pointers; the data is shared and immutable.
        auto* indices = const_cast<int*>(s.mesh->indices.data());
        auto* vertices = const_cast<float*>(&s.mesh->vertices[0].x);
        auto array = std::make_unique<btTriangleIndexVertexArray>(
            int(s.mesh->indices.size() / 3), indices, int(3 * sizeof(int)),
            int(s.mesh->vertices.size()), vertices, int(sizeof(Vector3)));
        // The scale is applied as the triangles are read, so the vertex data itself is untouched
        // and colliders with other scales can use it too.
        array->setScaling(ToBt(sc));
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        mesh = std::move(array);
        break;
    }
    case ShapeType::Heightfield: {
        const HeightfieldData& h = *s.heightfield;
        auto [lo, hi] = std::minmax_element(h.heights.begin(), h.heights.end());
        // The backend keeps the pointer to the heights and does not copy them, so the data held by
        // desc.shape must live as long as this shape.
        auto field = std::make_unique<btHeightfieldTerrainShape>(
            h.samplesX, h.samplesZ, h.heights.data(), *lo, *hi, 1, false);
        field->setLocalScaling(btVector3(h.cellSizeX * sc.x, sc.y, h.cellSizeZ * sc.z));
        // The backend centres the field on its bounds; our origin is sample (0, 0) at height 0.
        offset += btVector3((h.samplesX - 1) * h.cellSizeX * sc.x * 0.5f, (*lo + *hi) * 0.5f * sc.y,
                            (h.samplesZ - 1) * h.cellSizeZ * sc.z * 0.5f);
        shape = std::move(field);
        break;
    }
    }
    if (s.type == ShapeType::Mesh || s.type == ShapeType::Heightfield) {
        // Kind -1 equals no primitive key, so a later change to a box or sphere neither mistakes
        // this shape for a match nor builds a primitive in its memory.
        c.shapeKey = {-1, 0, 0, 0};
        c.shapeCached = false;
    }
    // The shape goes first: the old mesh shape is let go while the interface it points to still
    // exists, and then the old interface is replaced.
    c.shape = std::move(shape);
    c.meshInterface = std::move(mesh);
    c.shapeOffset = btTransform(btQuaternion::getIdentity(), offset);
    // The new offset has to reach c.local before AddToWorlds places the objects by it.
    UpdateLocal(c);
    c.shapeValid = true;
    return true;
}

// The collider's own frame in the world, without the shape's offset. The public position and
// rotation come from here, while the backend objects are placed by WorldTransform.
btTransform PhysicsWorld::Impl::FrameTransform(const ColliderRecord& c) const {
    btTransform local(ToBt(c.desc.rotation), ToBt(c.desc.position));
    if (c.body == k_NoSlot)
        return local;
    return bodies[c.body].body->getWorldTransform() * local;
}

// Where the backend shape stands: like FrameTransform, but starting from c.local, which takes in
// the shape's offset. For a collider on a body it is the body's pose times c.local, so it follows
// the body without being stored again.
btTransform PhysicsWorld::Impl::WorldTransform(const ColliderRecord& c) const {
    if (c.body == k_NoSlot)
        return c.local;
    return bodies[c.body].body->getWorldTransform() * c.local;
}

bool PhysicsWorld::Impl::IsDynamicBodyCollider(const ColliderRecord& c) const {
    return c.body != k_NoSlot && bodies[c.body].desc.type == BodyType::Dynamic;
}

// A collider without a body has no such switch and so detects collisions at all times.
bool PhysicsWorld::Impl::DetectsCollisions(const ColliderRecord& c) const {
    return c.body == k_NoSlot || bodies[c.body].desc.detectCollisions;
}

// Looks in one list alone. That is enough because IgnoreCollision, ClearIgnoredCollisions and
// DestroyCollider change the lists of both colliders together.
bool PhysicsWorld::Impl::Ignores(uint32_t a, uint32_t b) const {
    const auto& list = colliders[a].ignored;
    return std::find(list.begin(), list.end(), b) != list.end();
}

// Decides whether two colliders in the query world are a pair worth measuring. It reads the
// compact copies in pairInfo instead of the full records, so a changed setting counts once
// AddToWorlds has copied it again.
bool PhysicsWorld::Impl::PairAllowed(uint32_t a, uint32_t b) const {
    if (a == b)
        return false;
    const PairInfo& A = pairInfo[a];
    const PairInfo& B = pairInfo[b];
    if (!A.detects || !B.detects)
        return false;
    if (A.body != k_NoSlot && A.body == B.body)
        return false;
    // Key 0 means no owner, so two colliders without one are not taken for siblings.
    if (A.ownerKey != 0 && A.ownerKey == B.ownerKey)
        return false;
    if (!((layerMatrix[A.layer] >> B.layer) & 1u) || (A.hasIgnores && Ignores(a, b)))
        return false;
    // Two solids that are both static, or on bodies that are not dynamic, have nothing to report.
    // A trigger pairs even with those.
    return A.trigger || B.trigger || A.dynamicBody || B.dynamicBody;
}

// The solver sees a body as one object, so this asks whether at least one solid collider of one
// side may meet one of the other. A true answer lets the whole pair through; it says nothing about
// the single colliders in it. Triggers never count, so a body with nothing but triggers gets no
// solver pairs.
bool PhysicsWorld::Impl::SolverPairAllowed(const btCollisionObject* a,
                                           const btCollisionObject* b) const {
    // A static solid's index is its own collider slot; for a body's object it is the body slot,
    // which leads to the list of attached colliders. The one-element buffer lives in the caller,
    // because the span points into it.
    auto solids = [this](const btCollisionObject* o, uint32_t one[1]) -> std::span<const uint32_t> {
        if (KindOf(o) == ObjectKind::StaticSolid) {
            one[0] = SlotOf(o);
            return {one, 1};
        }
        return bodies[SlotOf(o)].colliders;
    };
    uint32_t oneA[1], oneB[1];
    for (uint32_t ca : solids(a, oneA)) {
        const ColliderRecord& A = colliders[ca];
        if (A.desc.isTrigger)
            continue;
        for (uint32_t cb : solids(b, oneB)) {
            const ColliderRecord& B = colliders[cb];
            if (!B.desc.isTrigger && ((layerMatrix[A.desc.layer] >> B.desc.layer) & 1u) &&
                !Ignores(ca, cb))
                return true;
        }
    }
    return false;
}

// Puts a collider into the query world and, when it is a solid without a body, into the solver
// world as a static object. Solids on a body reach the solver through the body's compound, which
// is marked for a rebuild instead. The collider must be out of both worlds at the call: nothing
// here checks for a second insert.
void PhysicsWorld::Impl::AddToWorlds(uint32_t slot) {
    ColliderRecord& c = colliders[slot];
    if (!c.alive || !c.desc.enabled || !c.shapeValid)
        return;
    // Copied before the pairing calls below, as PairAllowed judges pairs by this copy.
    PairInfo& info = pairInfo[slot];
    info.ownerKey = c.desc.ownerKey;
    info.body = c.body;
    info.layer = uint8_t(c.desc.layer);
    info.trigger = c.desc.isTrigger;
    info.dynamicBody = IsDynamicBodyCollider(c);
    info.detects = DetectsCollisions(c);
    info.hasIgnores = !c.ignored.empty();
    // The backend object is made once and kept when the collider leaves the world, so toggling a
    // collider does not allocate again.
    if (!c.queryObject) {
        c.queryObject = std::make_unique<btCollisionObject>();
        c.queryObject->setUserIndex(int(slot));
        c.queryObject->setUserIndex2(int(ObjectKind::QueryCollider));
        c.queryObject->setActivationState(DISABLE_DEACTIVATION);
    }
    c.queryObject->setCollisionShape(c.shape.get());
    c.queryObject->setWorldTransform(WorldTransform(c));
    c.queryObject->setUserIndex3(c.body == k_NoSlot ? -1 : int(c.body));
    // Queries read the layer and trigger flag from here.
    queryWorld->addCollisionObject(c.queryObject.get(), int(1u << c.desc.layer),
                                   c.desc.isTrigger ? 1 : 0);
    ++queryInserts;
    c.inQueryWorld = true;
    UpdateProxyBounds(c, true);
    UpdatePairingLeaf(c, slot);
    QueueMoved(slot);

    if (c.body != k_NoSlot) {
        bodies[c.body].compoundDirty = true;
        return;
    }
    if (c.desc.isTrigger)
        return;
    if (!c.staticObject) {
        c.staticObject = std::make_unique<btCollisionObject>();
        c.staticObject->setUserIndex(int(slot));
        c.staticObject->setUserIndex2(int(ObjectKind::StaticSolid));
        c.staticObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, the solver leaves its bounds alone at every step (it would refresh every
        // static solid's); SyncQueryObject updates them when the collider moves.
        c.staticObject->setActivationState(ISLAND_SLEEPING);
    }
    c.staticObject->setCollisionShape(c.shape.get());
    c.staticObject->setWorldTransform(c.queryObject->getWorldTransform());
    // Everything but other statics: static solids never need a solver pair with each other.
    dynamicsWorld->addCollisionObject(c.staticObject.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^
                                          btBroadphaseProxy::StaticFilter);
    ++solverInserts;
    // Padded by the contact threshold, as the solver pads the bounds it refreshes itself.
    dynamicsWorld->updateSingleAabb(c.staticObject.get());
    // The solver's bounds are tight now, without the margin. UpdateProxyBounds sees this flag and
    // hands over the wide ones at the next move, even if the collider is still inside them.
    c.solverPadded = false;
    c.inDynamicsWorld = true;
}

// Takes a collider out of whichever worlds it is in. Calling it for one that is in neither is
// fine, and BuildShape and the destructor count on that.
void PhysicsWorld::Impl::RemoveFromWorlds(uint32_t slot) {
    ColliderRecord& c = colliders[slot];
    if (c.inQueryWorld) {
        // The pairs and the pairing leaf go while the query object is still registered.
        ReleasePairs(slot);
        if (c.pairingLeaf) {
            pairingTree.remove(c.pairingLeaf);
            c.pairingLeaf = nullptr;
        }
        queryWorld->removeCollisionObject(c.queryObject.get());
        c.inQueryWorld = false;
    }
    if (c.inDynamicsWorld) {
        dynamicsWorld->removeCollisionObject(c.staticObject.get());
        c.inDynamicsWorld = false;
    }
    if (c.body != k_NoSlot)
        bodies[c.body].compoundDirty = true;
}

// Follows a move that left the shape as it was. Moving the objects in place spares the removal and
// insertion that a new shape needs.
void PhysicsWorld::Impl::SyncQueryObject(ColliderRecord& c) {
    if (!c.inQueryWorld)
        return;
    const btTransform pose = WorldTransform(c);
    c.queryObject->setWorldTransform(pose);
    if (c.inDynamicsWorld)
        c.staticObject->setWorldTransform(pose);
    UpdateProxyBounds(c, false);
}

// Keeps a box in the trees that is wider than the shape, so that small moves cost no tree update.
// The stored box is replaced when the shape's padded bounds leave it, or when the collider has
// just been added.
void PhysicsWorld::Impl::UpdateProxyBounds(ColliderRecord& c, bool added) {
    btVector3 lo, hi;
    c.shape->getAabb(c.queryObject->getWorldTransform(), lo, hi);
    // The backend's own padding by its contact threshold: pairs a little apart are measured too.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    const bool inside = !added && c.proxyMin.x() <= lo.x() && c.proxyMin.y() <= lo.y() &&
                        c.proxyMin.z() <= lo.z() && hi.x() <= c.proxyMax.x() &&
                        hi.y() <= c.proxyMax.y() && hi.z() <= c.proxyMax.z();
    // Even inside the box the work goes on while the solver still has its tight bounds; then the
    // stored box is passed to the solver alone.
    if (inside && (!c.inDynamicsWorld || c.solverPadded))
        return;
    // A leaf re-inserted where it was lands among its neighbours; one that jumped away (a
    // recycled part teleported to the far end) is what unbalances the trees.
    const bool jumped = !added && !TestAabbAgainstAabb2(lo, hi, c.proxyMin, c.proxyMax);
    if (!inside) {
        const btVector3 margin(k_BoundsMargin, k_BoundsMargin, k_BoundsMargin);
        const btVector3 centre = (lo + hi) * 0.5f;
        // Measured from the centre at the last replacement, not from the last call, so it tells
        // how far the collider has come since then.
        const btVector3 shift = centre - c.proxyCentre;
        c.proxyMin = lo - margin;
        c.proxyMax = hi + margin;
        c.proxyCentre = centre;
        // Stretches the box the way the collider is heading, by as much as it moved but not beyond
        // the limit. After a shift of +0.3 in x, the far side gains up to 0.3 and the near side
        // keeps the plain margin. A new or teleported collider has no useful heading and gets no
        // stretch.
        for (int axis = 0; axis < 3 && !added && !jumped; ++axis) {
            const btScalar ahead = btMin(btFabs(shift[axis]), btScalar(k_BoundsStretchLimit));
            if (shift[axis] > 0)
                c.proxyMax[axis] += ahead;
            else
                c.proxyMin[axis] -= ahead;
        }
        queryBroadphase->setAabb(c.queryObject->getBroadphaseHandle(), c.proxyMin, c.proxyMax,
                                 queryDispatcher.get());
        queryInserts += jumped;
        if (!added) {
            const uint32_t slot = uint32_t(&c - colliders.data());
            UpdatePairingLeaf(c, slot);
            QueueMoved(slot);
        }
    }
    if (c.inDynamicsWorld) {
        solverBroadphase->setAabb(c.staticObject->getBroadphaseHandle(), c.proxyMin, c.proxyMax,
                                  solverDispatcher.get());
        c.solverPadded = true;
        solverInserts += jumped;
    }
}

// Rebuilds both trees of a broadphase once enough leaves were inserted, then starts the count
// again. With 4000 leaves that is after 500 inserts; with 100 leaves an eighth would be 12, so the
// minimum of 64 applies.
void PhysicsWorld::Impl::Rebalance(btDbvtBroadphase& broadphase, uint32_t& inserts) {
    // A rebuild costs about n log n: after n/8 inserts it adds a few steps to each of them.
    constexpr uint32_t k_MinInserts = 64;
    constexpr int k_BottomUpLeaves = 8; // the backend's default, 128, is cubic in this count
    const int leaves = broadphase.m_sets[0].m_leaves + broadphase.m_sets[1].m_leaves;
    if (inserts < std::max(k_MinInserts, uint32_t(leaves) / 8))
        return;
    for (btDbvt& tree : broadphase.m_sets)
        tree.optimizeTopDown(k_BottomUpLeaves);
    inserts = 0;
}

// Forgets the touching pairs of a collider that is destroyed or disabled. For a destroyed one this
// must happen before its slot is reused, or the new collider would inherit them.
void PhysicsWorld::Impl::DropPairs(uint32_t slot) {
    std::erase_if(touching,
                  [slot](const TouchingPair& p) { return p.slotA == slot || p.slotB == slot; });
}

// --- public collider API ---

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    Impl& w = *m_impl;
    if (!desc.position.isFinite() || !desc.rotation.isFinite() || !desc.scale.isFinite()) {
        w.Error("Collider refused: non-finite position, rotation or scale.");
        return {};
    }
    // The layer is used as a shift count into 32-bit masks and as an index into the matrix, so
    // nothing outside 0..31 may get into a record.
    if (desc.layer < 0 || desc.layer >= k_LayerCount) {
        w.Error("Collider refused: layer " + std::to_string(desc.layer) + " is not in 0..31.");
        return {};
    }
    BodyRecord* body = nullptr;
    if (!desc.body.isNull() && !(body = w.Get(desc.body))) {
        w.Error("Collider refused: its body no longer exists.");
        return {};
    }
    if (body && !body->enabled) {
        w.Error("Collider refused: its body is disabled.");
        return {};
    }
    uint32_t slot;
    // Freed slots are reused first. Their generation was raised on destruction, so the new id
    // differs from the old one for the same slot. The serials and pairInfo arrays grow with
    // colliders and share its indices.
    if (!w.freeColliders.empty()) {
        slot = w.freeColliders.back();
        w.freeColliders.pop_back();
    } else {
        slot = uint32_t(w.colliders.size());
        w.colliders.emplace_back();
        w.serials.push_back(0);
        w.pairInfo.emplace_back();
    }
    ColliderRecord& c = w.colliders[slot];
    c.alive = true;
    // Serials rise with each creation, which gives an order that slots can't, since they are
    // reused.
    c.serial = w.nextSerial++;
    w.serials[slot] = c.serial;
    c.desc = desc;
    c.desc.rotation = desc.rotation.normalized();
    // Cleared first and set again when the body is accepted, so a mesh whose body was ignored does
    // not report that body.
    c.desc.body = {};
    const bool concave =
        desc.shape.type == ShapeType::Mesh || desc.shape.type == ShapeType::Heightfield;
    if (body && concave)
        w.Error("Mesh and heightfield colliders are static; the body is ignored.");
    else if (body) {
        c.body = desc.body.index;
        // Appending keeps the body's list in serial order, as this collider has the highest serial
        // so far.
        body->colliders.push_back(slot);
        c.desc.body = desc.body;
    }
    // The result is not needed: with a refused shape the collider still gets its id, and
    // AddToWorlds leaves it out for as long as shapeValid is false. SetShape can give it a proper
    // shape later.
    w.BuildShape(c);
    w.AddToWorlds(slot);
    return w.IdOf(slot);
}

// Unlinks the collider from everything that refers to its slot, then resets the record for reuse.
// It has to leave the worlds first, as the reset destroys the backend objects they point to.
void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl& w = *m_impl;
    ColliderRecord* c = w.Get(id);
    if (!c)
        return;
    const uint32_t slot = id.index;
    w.RemoveFromWorlds(slot);
    w.DropPairs(slot);
    if (c->body != k_NoSlot)
        std::erase(w.bodies[c->body].colliders, slot);
    for (uint32_t other : c->ignored)
        std::erase(w.colliders[other].ignored, slot);
    // The generation skips 0 when it wraps: after 0xffffffff comes 1.
    const uint32_t generation = c->generation + 1 == 0 ? 1 : c->generation + 1;
    *c = ColliderRecord{};
    c->generation = generation;
    w.freeColliders.push_back(slot);
}

bool PhysicsWorld::IsValid(ColliderId id) const {
    return m_impl->Get(id) != nullptr;
}

void PhysicsWorld::SetShape(ColliderId id, const ShapeDesc& shape) {
    Impl& w = *m_impl;
    ColliderRecord* c = w.Get(id);
    if (!c)
        return;
    const bool concave = shape.type == ShapeType::Mesh || shape.type == ShapeType::Heightfield;
    if (concave && c->body != k_NoSlot) {
        w.Error("Mesh and heightfield colliders are static; shape change refused.");
        return;
    }
    // Needed to go back after a refusal. The copy also keeps the old mesh or heightfield data
    // alive until BuildShape has replaced the shape that reads it.
    ShapeDesc previous = c->desc.shape;
    c->desc.shape = shape;
    if (!w.BuildShape(*c)) {
        c->desc.shape = previous;
        return;
    }
    w.AddToWorlds(id.index);
}

// The pointer goes into the record, so it holds no longer than the collider does and may be void
// after the next CreateCollider.
const ShapeDesc* PhysicsWorld::shape(ColliderId id) const {
    const ColliderRecord* c = m_impl->Get(id);
    return c ? &c->desc.shape : nullptr;
}

// Sets position, rotation and scale together; for a collider on a body they are relative to the
// body. A new scale means a new shape, while a plain move just updates the objects in place.
void PhysicsWorld::SetColliderFrame(ColliderId id, Vector3 position, Quaternion rotation,
                                    Vector3 scale) {
    Impl& w = *m_impl;
    ColliderRecord* c = w.Get(id);
    if (!c)
        return;
    if (!position.isFinite() || !rotation.isFinite() || !scale.isFinite()) {
        w.Error("Collider move refused: non-finite position, rotation or scale.");
        return;
    }
    // Stored rotations are normalized, so the new one must be too before the comparison; otherwise
    // the same rotation at another length would count as a move.
    rotation = rotation.normalized();
    if (c->desc.position == position && c->desc.rotation == rotation && c->desc.scale == scale)
        return;
    const bool rescale = !(c->desc.scale == scale);
    const Vector3 previousScale = c->desc.scale;
    c->desc.position = position;
    c->desc.rotation = rotation;
    c->desc.scale = scale;
    Impl::UpdateLocal(*c);
    if (rescale) {
        if (!w.BuildShape(*c)) {
            c->desc.scale = previousScale;
            w.BuildShape(*c);
        }
        w.AddToWorlds(id.index);
    } else {
        w.SyncQueryObject(*c);
        // The rescale branch needs no such line, as RemoveFromWorlds in BuildShape marks the body.
        if (c->body != k_NoSlot)
            w.bodies[c->body].compoundDirty = true;
    }
}

// Moves a collider to another body, or to none with a null id. Position and rotation are not
// converted but now count in the new frame: a collider at (5, 0, 0) attached to an unrotated body
// at (10, 0, 0) ends up at (15, 0, 0). A dead or disabled body changes nothing.
void PhysicsWorld::SetColliderBody(ColliderId id, BodyId bodyId) {
    Impl& w = *m_impl;
    ColliderRecord* c = w.Get(id);
    if (!c)
        return;
    BodyRecord* body = bodyId.isNull() ? nullptr : w.Get(bodyId);
    if (!bodyId.isNull() && (!body || !body->enabled))
        return;
    const ShapeType t = c->desc.shape.type;
    if (body && (t == ShapeType::Mesh || t == ShapeType::Heightfield)) {
        w.Error("Mesh and heightfield colliders are static; the body is ignored.");
        return;
    }
    // Has to run while c->body is still the old body, so that the old compound is marked for a
    // rebuild; AddToWorlds marks the new one.
    w.RemoveFromWorlds(id.index);
    if (c->body != k_NoSlot)
        std::erase(w.bodies[c->body].colliders, id.index);
    c->body = body ? bodyId.index : k_NoSlot;
    c->desc.body = body ? bodyId : BodyId{};
    if (body) {
        body->colliders.push_back(id.index);
        // An older collider may join a body late, so appending alone would break the list's serial
        // order.
        std::sort(body->colliders.begin(), body->colliders.end(), [&w](uint32_t a, uint32_t b) {
            return w.colliders[a].serial < w.colliders[b].serial;
        });
    }
    w.AddToWorlds(id.index);
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    const ColliderRecord* c = m_impl->Get(id);
    return c ? c->desc.body : BodyId{};
}

void PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
    ColliderRecord* c = m_impl->Get(id);
    if (!c || c->desc.isTrigger == trigger)
        return;
    c->desc.isTrigger = trigger;
    m_impl->Refresh(id.index);
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    const ColliderRecord* c = m_impl->Get(id);
    return c && c->desc.isTrigger;
}

// Switches a collider off or on while its id, shape and settings stay. A disabled collider also
// stays in its body's list; enabling moves it to the end, where its new serial belongs.
void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    Impl& w = *m_impl;
    ColliderRecord* c = w.Get(id);
    if (!c || c->desc.enabled == enabled)
        return;
    c->desc.enabled = enabled;
    if (enabled) {
        c->serial = w.nextSerial++;
        w.serials[id.index] = c->serial; // the newest collider now, as a new one would be
        if (c->body != k_NoSlot) {
            std::vector<uint32_t>& attached = w.bodies[c->body].colliders;
            std::erase(attached, id.index);
            attached.push_back(id.index);
        }
        w.AddToWorlds(id.index);
    } else {
        w.RemoveFromWorlds(id.index);
        // Disabling does not wait for a step to notice the separation: the touching pairs are gone
        // at once.
        w.DropPairs(id.index);
    }
}

bool PhysicsWorld::colliderEnabled(ColliderId id) const {
    const ColliderRecord* c = m_impl->Get(id);
    return c && c->desc.enabled;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl& w = *m_impl;
    ColliderRecord* c = w.Get(id);
    if (!c || c->desc.layer == layer)
        return;
    if (layer < 0 || layer >= k_LayerCount) {
        w.Error("Layer " + std::to_string(layer) + " refused: layers are 0..31.");
        return;
    }
    c->desc.layer = layer;
    w.Refresh(id.index);
}

int PhysicsWorld::layer(ColliderId id) const {
    const ColliderRecord* c = m_impl->Get(id);
    return c ? c->desc.layer : 0;
}

// An unknown id gives 0, which can't be told from stored data of 0; ask IsValid when that matters.
uint64_t PhysicsWorld::userData(ColliderId id) const {
    const ColliderRecord* c = m_impl->Get(id);
    return c ? c->desc.userData : 0;
}

Vector3 PhysicsWorld::colliderPosition(ColliderId id) const {
    const ColliderRecord* c = m_impl->Get(id);
    return c ? FromBt(m_impl->FrameTransform(*c).getOrigin()) : Vector3{};
}

Quaternion PhysicsWorld::colliderRotation(ColliderId id) const {
    const ColliderRecord* c = m_impl->Get(id);
    return c ? FromBt(m_impl->FrameTransform(*c).getRotation()) : Quaternion{};
}

// The shape's bounds as they are now, without the padding and margin of the tree boxes. Without a
// valid shape both corners fall on the collider's position, and for an unknown id on the default
// vector.
void PhysicsWorld::colliderBounds(ColliderId id, Vector3& min, Vector3& max) const {
    const ColliderRecord* c = m_impl->Get(id);
    if (!c || !c->shapeValid) {
        min = max = c ? colliderPosition(id) : Vector3{};
        return;
    }
    btVector3 lo, hi;
    c->shape->getAabb(m_impl->WorldTransform(*c), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}

void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
    Impl& w = *m_impl;
    ColliderRecord* A = w.Get(a);
    ColliderRecord* B = w.Get(b);
    // Leaving when the state is already as asked also keeps duplicates out of the lists, so one
    // erase is enough to undo an ignore.
    if (!A || !B || a == b || w.Ignores(a.index, b.index) == ignore)
        return;
    if (ignore) {
        A->ignored.push_back(b.index);
        B->ignored.push_back(a.index);
    } else {
        std::erase(A->ignored, b.index);
        std::erase(B->ignored, a.index);
    }
    // Both sides need it: each has its own hasIgnores copy, and PairAllowed does not consult the
    // list while that copy is false.
    w.Refresh(a.index);
    w.Refresh(b.index);
}

void PhysicsWorld::ClearIgnoredCollisions(ColliderId id) {
    Impl& w = *m_impl;
    ColliderRecord* c = w.Get(id);
    if (!c || c->ignored.empty())
        return;
    for (uint32_t other : c->ignored) {
        // Erased before the refresh, so that the other collider's hasIgnores is worked out from
        // the shortened list.
        std::erase(w.colliders[other].ignored, id.index);
        w.Refresh(other);
    }
    c->ignored.clear();
    w.Refresh(id.index);
}

bool PhysicsWorld::IsIgnoringCollision(ColliderId a, ColliderId b) const {
    return m_impl->Get(a) && m_impl->Get(b) && m_impl->Ignores(a.index, b.index);
}

// Sets whether two layers collide, in both directions: for layers 3 and 5 it changes bit 5 of word
// 3 and bit 3 of word 5. PairAllowed and SolverPairAllowed test one direction and rely on that
// symmetry.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    Impl& w = *m_impl;
    if (a < 0 || b < 0 || a >= k_LayerCount || b >= k_LayerCount)
        return;
    if (GetLayerCollision(a, b) == collide)
        return;
    if (collide) {
        w.layerMatrix[a] |= 1u << b;
        w.layerMatrix[b] |= 1u << a;
    } else {
        w.layerMatrix[a] &= ~(1u << b);
        w.layerMatrix[b] &= ~(1u << a);
    }
    // Pairs found under the old matrix are not corrected by themselves, so each living collider is
    // refreshed. The cost grows with the number of colliders, which makes this a call for setup
    // rather than for each step.
    for (uint32_t i = 0; i < w.colliders.size(); ++i)
        if (w.colliders[i].alive)
            w.Refresh(i);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= k_LayerCount || b >= k_LayerCount)
        return false;
    return (m_impl->layerMatrix[a] >> b) & 1u;
}

} // namespace Engine
