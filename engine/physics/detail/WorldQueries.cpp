// Ray and shape casts, overlaps, closest points: all against the query world, into caller
// buffers, in a deterministic order.

#include "engine/math/Mathf.h"
#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

/// Keeps the best (nearest, then earliest created) hit per collider.
void Keep(std::vector<CastHit>& hits, const CastHit& h) {
    // A mesh can report several triangles for one collider, so the list is searched by slot and
    // holds at most one entry per collider.
    for (CastHit& e : hits)
        if (e.slot == h.slot) {
            // The comparison is strict, so on equal distances the hit reported first stays.
            // Distances 3, 2.5, 2.5 for one slot leave the first 2.5.
            if (h.distance < e.distance)
                e = h;
            return;
        }
    hits.push_back(h);
}

/// A nearest-only query keeps the one hit and tightens the search to it; the others keep the
/// best hit per collider.
void Record(std::vector<CastHit>& hits, const CastHit& h, bool nearestOnly, btScalar fraction,
            btScalar& closestFraction) {
    // Replacing the list without comparing distances relies on the backend, which reports no hit
    // farther than closestFraction. A hit at 0.6 lowers the bound to 0.6, so whatever comes next
    // lies at 0.6 or nearer.
    if (nearestOnly) {
        hits.clear();
        hits.push_back(h);
        closestFraction = fraction;
    } else {
        // closestFraction is left alone here. Lowering it would make the backend drop colliders
        // behind this hit, and those belong in the result too.
        Keep(hits, h);
    }
}

// Turns the backend's ray hits into CastHit entries. The filter and the output list are held by
// reference, so both must outlive the ray test.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorld::Impl& w, const QueryFilter& f, bool nearest, float length,
                std::vector<CastHit>& out, const btVector3& from, const btVector3& to)
        : world(w), filter(f), nearestOnly(nearest), length(length), hits(out), from(from), to(to) {
        // Triangles facing away from the ray are skipped, so a ray that starts behind a mesh
        // surface passes out through it.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world.PassesFilter(proxy, filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        CastHit h;
        h.slot = SlotOf(r.m_collisionObject);
        // The fraction runs from 0 to 1 over the clipped segment, not over the caller's
        // maxDistance. Fraction 0.25 on a segment of length 40 is a distance of 10.
        h.distance = float(r.m_hitFraction) * length;
        // Some shapes report the normal in the object's own frame. Rotating by the basis is
        // enough, because a direction takes no translation.
        h.normal = normalInWorld
                       ? r.m_hitNormalLocal
                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The ray result carries no hit point, so it is rebuilt from the same fraction as the
        // distance.
        h.point = from.lerp(to, r.m_hitFraction);
        Record(hits, h, nearestOnly, r.m_hitFraction, m_closestHitFraction);
        // The base class's hasHit() reads this member, so it must be set by hand in an override.
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
    const PhysicsWorld::Impl& world;
    const QueryFilter& filter;
    bool nearestOnly;
    float length;
    std::vector<CastHit>& hits;
    btVector3 from, to;
};

// The shape-cast counterpart of RayCallback. It can also leave out colliders that were already
// reported as starting overlaps, and surfaces that do not oppose the motion. The filter, skip list
// and output list are references and must outlive the sweep.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld::Impl& w, const QueryFilter& f, bool nearest, bool blocking,
                  float length, const btVector3& dir, const std::vector<uint32_t>& skip,
                  std::vector<CastHit>& out)
        : world(w), filter(f), nearestOnly(nearest), blockingOnly(blocking), length(length),
          direction(dir), skip(skip), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A collider in the skip list already has its hit at distance 0. Letting the sweep find it
        // again would put it in the results twice.
        return world.PassesFilter(proxy, filter) &&
               (skip.empty() || std::find(skip.begin(), skip.end(), SlotOf(o)) == skip.end());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // The normal must be in world space before it is compared with the direction. Moving down
        // (0,-1,0) onto a floor with normal (0,1,0) gives a dot product of -1, which blocks.
        // Sliding along that floor gives 0, which is above -0.0001 and is ignored. Such a rejected
        // hit leaves the search bound unchanged, so a real obstacle farther on is still found.
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // A surface the shape moves away from or along does not block it.
        if (blockingOnly && normal.dot(direction) > btScalar(-1e-4))
            return m_closestHitFraction;
        CastHit h;
        h.slot = SlotOf(r.m_hitCollisionObject);
        h.distance = float(r.m_hitFraction) * length;
        h.point = r.m_hitPointLocal;
        h.normal = normal;
        Record(hits, h, nearestOnly, r.m_hitFraction, m_closestHitFraction);
        return m_closestHitFraction;
    }
    const PhysicsWorld::Impl& world;
    const QueryFilter& filter;
    bool nearestOnly, blockingOnly;
    float length;
    btVector3 direction;
    const std::vector<uint32_t>& skip;
    std::vector<CastHit>& hits;
};

// Gathers the slots of colliders that touch the probe. A slot is pushed once per touching contact
// point, so the list can hold duplicates until OverlapShape removes them.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorld::Impl& w, const QueryFilter& f, const btCollisionObject* me,
                    std::vector<uint32_t>& out)
        : world(w), filter(f), self(me), slots(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world.PassesFilter(proxy, filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The probe may arrive as either of the two objects, so the other one is found by
        // comparing pointers.
        const btCollisionObject* other =
            a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        // The backend also reports points that are close but still apart, with a positive
        // distance. Exact contact at 0 counts as an overlap.
        if (cp.getDistance() <= 0)
            slots.push_back(SlotOf(other));
        return 0;
    }
    const PhysicsWorld::Impl& world;
    const QueryFilter& filter;
    const btCollisionObject* self;
    std::vector<uint32_t>& slots;
};

// Keeps the deepest contact point between two objects, with its normal turned to point towards the
// first one.
struct DeepestCallback : btCollisionWorld::ContactResultCallback {
    explicit DeepestCallback(const btCollisionObject* a) : first(a) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Penetration has a negative distance, and depth starts at 0, so separated and merely
        // touching points are passed over. Distances -0.02, -0.05, -0.01 leave -0.05 and the
        // normal of that point.
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            // The backend's normal points from its second object towards its first.
            normal = a->getCollisionObject() == first ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    const btCollisionObject* first;
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};
};

/// Capsule along +Y through the two sphere centres.
struct CapsulePose {
    btCapsuleShape shape;
    btTransform pose;
    // The backend's capsule height is the distance between the sphere centres, without the caps.
    // Centres (0,1,0) and (0,3,0) with radius 0.5 give height 2, a total length of 3 and a pose
    // centred at (0,2,0). A negative radius is taken by its magnitude.
    CapsulePose(Vector3 p1, Vector3 p2, float radius)
        : shape(std::fabs(radius), (p2 - p1).magnitude()), pose(btTransform::getIdentity()) {
        Vector3 axis = p2 - p1;
        // Coinciding centres give no axis to rotate onto. The capsule is then practically a
        // sphere, so the identity rotation serves.
        Quaternion q = axis.sqrMagnitude() > 1e-12f
                           ? Quaternion::FromToRotation(Vector3::up(), axis)
                           : Quaternion::identity();
        pose = btTransform(ToBt(q), ToBt((p1 + p2) * 0.5f));
    }
};

// An infinite maxDistance is accepted, because ClipToWorld cuts it to a finite length. Zero is
// accepted too, while negative values and NaN are refused. A zero direction passes here and is
// dealt with in RayHits and CastShape.
bool CastArgsOk(Vector3 origin, Vector3 direction, float maxDistance) {
    return origin.isFinite() && direction.isFinite() && !std::isnan(maxDistance) &&
           maxDistance >= 0;
}

} // namespace

// Decides whether a query may see a collider. The ray, sweep and overlap callbacks call it for a
// proxy before the backend runs the exact shape test.
bool PhysicsWorld::Impl::PassesFilter(const btBroadphaseProxy* proxy, const QueryFilter& f) const {
    // The proxy's filter group is matched as layer bits. Group 0b1000 passes mask 0b1100 and fails
    // mask 0b0100. Both sides are made unsigned so the top bit works like the others.
    if (!(uint32_t(f.layerMask) & uint32_t(proxy->m_collisionFilterGroup)))
        return false;
    // Bit 0 of the proxy's filter mask marks a trigger. UseGlobal defers to the world's
    // hitTriggers setting, Ignore rejects the trigger whatever that setting is.
    if (proxy->m_collisionFilterMask & 1) {
        if (f.triggers == QueryTriggerInteraction::Ignore ||
            (f.triggers == QueryTriggerInteraction::UseGlobal && !hitTriggers))
            return false;
    }
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const uint32_t slot = SlotOf(obj);
    // Slots are reused, so the generation must match as well. An id of a destroyed collider then
    // does not hide the one that took over its slot.
    if (f.ignoreCollider.index == slot && !f.ignoreCollider.isNull() &&
        f.ignoreCollider.generation == colliders[slot].generation)
        return false;
    // The third user index carries the slot of the collider's body, so ignoring a body drops its
    // colliders together. The generation check again guards against a stale id.
    if (!f.ignoreBody.isNull() && obj->getUserIndex3() == int(f.ignoreBody.index) &&
        bodies[f.ignoreBody.index].generation == f.ignoreBody.generation)
        return false;
    // Key 0 switches this test off, so it cannot be used to ignore colliders whose own key is 0.
    if (f.ignoreOwnerKey != 0 && colliders[slot].desc.ownerKey == f.ignoreOwnerKey)
        return false;
    return true;
}

// Cuts a cast to the padded box around the broadphase's contents and returns the length from the
// origin to where it leaves that box, or 0 when it misses. The start is not moved. With x bounds
// -1 to 11 after padding, an origin at x = -5, direction +x and maxDistance 1000, the box is
// entered at 4 and left at 16, so 16 is returned. This also keeps an infinite maxDistance from
// producing a non-finite end point.
float PhysicsWorld::Impl::ClipToWorld(const btVector3& origin, const btVector3& dir,
                                      float maxDistance, float padding) const {
    if (queryWorld->getNumCollisionObjects() == 0)
        return 0;
    btVector3 lo, hi;
    queryBroadphase->getBroadphaseAabb(lo, hi);
    lo -= btVector3(padding, padding, padding);
    hi += btVector3(padding, padding, padding);
    float enter = 0, exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = float(origin[axis]), d = float(dir[axis]);
        // Dividing by a component this small would give huge or undefined values. Travel parallel
        // to the two planes cannot cross them, so the origin must already lie between them.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis])
                return 0;
            continue;
        }
        float t0 = (float(lo[axis]) - o) / d, t1 = (float(hi[axis]) - o) / d;
        // With a negative direction component the upper plane is met first, so the two crossings
        // are put in order.
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    // A box behind the origin gives a negative exit, below the entry value of 0. A box beyond
    // maxDistance gives an entry above the exit. Both come back as 0.
    return exit >= enter ? exit : 0;
}

// Appends hits to out, in no particular order, without clearing it. The caller clears the list
// first and lets WriteHits sort it.
void PhysicsWorld::Impl::RayHits(Vector3 origin, Vector3 direction, float maxDistance,
                                 const QueryFilter& f, bool nearestOnly,
                                 std::vector<CastHit>& out) const {
    const btVector3 dir = ToBt(direction.normalized());
    if (dir.isZero())
        return;
    // One unit of padding keeps the end of the ray clear of surfaces that lie exactly on the
    // world's bounds.
    const float length = ClipToWorld(ToBt(origin), dir, maxDistance, 1.0f);
    if (length <= 0)
        return;
    const btVector3 from = ToBt(origin), to = from + dir * length;
    RayCallback cb(*this, f, nearestOnly, length, out, from, to);
    queryWorld->rayTest(from, to, cb);
}

// Casts a convex shape in two stages: colliders overlapped at the start are reported at distance
// 0, then the sweep finds the rest. With reportInitial off, the first stage is skipped and the
// sweep counts only surfaces that oppose the motion, which is what ClampFastBody needs. The
// working lists belong to the world, so out must not be one of them and two casts must not run at
// once.
void PhysicsWorld::Impl::CastShape(const btConvexShape& shape, const btTransform& start,
                                   Vector3 direction, float maxDistance, const QueryFilter& f,
                                   bool reportInitial, bool nearestOnly,
                                   std::vector<CastHit>& out) const {
    const btVector3 dir = ToBt(direction.normalized());
    std::vector<uint32_t>& initial = castInitial;
    initial.clear();
    if (reportInitial) {
        OverlapShape(const_cast<btConvexShape&>(shape), start, f, initial);
        // No surface has been crossed at the start, so there is no sweep hit to copy. The normal
        // is set against the motion, and the point is the one on the collider closest to the
        // shape's origin.
        for (uint32_t slot : initial) {
            CastHit h;
            h.slot = slot;
            h.distance = 0;
            h.point = ClosestPointOn(colliders[slot], start.getOrigin());
            h.normal = -dir;
            out.push_back(h);
        }
        // Nothing can be nearer than distance 0, so the sweep is not needed. Several overlaps may
        // be in the list at this point, and WriteHits picks the oldest collider among them.
        if (nearestOnly && !out.empty())
            return;
    }
    // This test comes after the overlap stage on purpose: a cast without a direction still reports
    // what the shape overlaps.
    if (dir.isZero())
        return;
    btVector3 lo, hi;
    // The clip follows the shape's origin, which may pass outside the world's box while the shape
    // itself still reaches in. The padding is therefore the diagonal of the shape's bounds plus 1.
    // A sphere of radius 0.5 gives about 1.73 + 1 = 2.73.
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const float length =
        ClipToWorld(start.getOrigin(), dir, maxDistance, float((hi - lo).length()) + 1.0f);
    if (length <= 1e-6f)
        return;
    // The end pose keeps the start's rotation, so the sweep is a pure translation.
    btTransform end = start;
    end.setOrigin(start.getOrigin() + dir * length);
    // The sweep fills its own list because Record clears the list it is given in nearest-only
    // mode, which must not touch hits already in out.
    std::vector<CastHit>& swept = castSwept;
    swept.clear();
    SweepCallback sweep(*this, f, nearestOnly, !reportInitial, length, dir, initial, swept);
    queryWorld->convexSweepTest(&shape, start, end, sweep);
    out.insert(out.end(), swept.begin(), swept.end());
}

// Leaves the slots of touched colliders in out, sorted and without duplicates. The probe object is
// shared by the world's queries and keeps pointing at the last shape after the call, so its shape
// and pose must be set before any use.
void PhysicsWorld::Impl::OverlapShape(btCollisionShape& shape, const btTransform& pose,
                                      const QueryFilter& f, std::vector<uint32_t>& out) const {
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb(*this, f, &probe, out);
    queryWorld->contactTest(&probe, cb);
    // Duplicates must be adjacent for unique to remove them, hence the sort by slot: 7, 3, 7
    // becomes 3, 7. WriteOverlaps later sorts by creation order instead.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Sorts by distance, with ties going to the older collider, so the result does not depend on the
// order in which the backend's trees were walked.
int PhysicsWorld::Impl::WriteHits(std::vector<CastHit>& hits, std::span<PhysicsHit> results) const {
    std::sort(hits.begin(), hits.end(), [this](const CastHit& a, const CastHit& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return serials[a.slot] < serials[b.slot];
    });
    // Sorting first means a short span receives the nearest hits. The return value is the number
    // written, not the number found: 5 hits and room for 3 return 3.
    const size_t n = std::min(hits.size(), results.size());
    for (size_t i = 0; i < n; ++i) {
        results[i].collider = IdOf(hits[i].slot);
        results[i].point = FromBt(hits[i].point);
        // safeNormalize copes with a zero normal, which a starting overlap has when the cast has
        // no direction. It then gives the X axis rather than NaN.
        results[i].normal = FromBt(hits[i].normal.safeNormalize());
        results[i].distance = hits[i].distance;
    }
    return int(n);
}

int PhysicsWorld::Impl::WriteOverlaps(std::vector<uint32_t>& slots,
                                      std::span<ColliderId> results) const {
    // Slot numbers are reused and say nothing about age, so the order comes from the serials. If
    // the span is short, the oldest colliders are the ones written.
    std::sort(slots.begin(), slots.end(),
              [this](uint32_t a, uint32_t b) { return serials[a] < serials[b]; });
    const size_t n = std::min(slots.size(), results.size());
    for (size_t i = 0; i < n; ++i)
        results[i] = IdOf(slots[i]);
    return int(n);
}

// On success, moving a by depth along normal pushes it out of b at the deepest point found. On
// failure both outputs are left untouched.
bool PhysicsWorld::Impl::Penetration(btCollisionObject* a, btCollisionObject* b, btVector3& normal,
                                     float& depth) const {
    DeepestCallback cb(a);
    queryWorld->contactPairTest(a, b, cb);
    // Depth stays at 0 when the objects are apart or just touching, and neither counts as
    // penetration.
    if (cb.depth >= 0)
        return false;
    normal = cb.normal;
    depth = float(-cb.depth);
    return true;
}

// Works in the collider's local frame, where the shape is centred and aligned to the axes, then
// transforms the answer back to world space.
btVector3 PhysicsWorld::Impl::ClosestPointOn(const ColliderRecord& c,
                                             const btVector3& point) const {
    const btTransform t = WorldTransform(c);
    const btVector3 p = t.invXform(point);
    // Starting from the point itself means a point inside the shape is returned unchanged, as is a
    // point for a shape type without a case below.
    btVector3 q = p;
    switch (c.desc.shape.type) {
    case ShapeType::Box: {
        // The half extents include the collision margin, so this is the full box. Half extents
        // (1,2,3) clamp (4,0,-5) to (1,0,-3).
        const btVector3 h =
            static_cast<const btBoxShape*>(c.shape.get())->getHalfExtentsWithMargin();
        q.setValue(Mathf::Clamp(p.x(), -h.x(), h.x()), Mathf::Clamp(p.y(), -h.y(), h.y()),
                   Mathf::Clamp(p.z(), -h.z(), h.z()));
        break;
    }
    case ShapeType::Sphere: {
        const btScalar r = static_cast<const btSphereShape*>(c.shape.get())->getRadius();
        // Points inside stay as they are, which also keeps the zero vector at the centre from
        // being normalized.
        if (p.length() > r)
            q = p.normalized() * r;
        break;
    }
    case ShapeType::Capsule: {
        const auto* cap = static_cast<const btCapsuleShape*>(c.shape.get());
        // The point is clamped to the segment between the cap centres, then treated as in the
        // sphere case. With axis Y, half height 1 and radius 0.5, the point (0,5,0) clamps to
        // (0,1,0) and gives (0,1.5,0).
        const int axis = cap->getUpAxis();
        const btScalar half = cap->getHalfHeight(), r = cap->getRadius();
        btVector3 onAxis(0, 0, 0);
        onAxis[axis] = Mathf::Clamp(p[axis], -half, half);
        const btVector3 d = p - onAxis;
        if (d.length() > r)
            q = onAxis + d.normalized() * r;
        break;
    }
    // The answer for these types is the closest point of the local bounding box, so it can lie off
    // the actual surface.
    case ShapeType::Mesh:
    case ShapeType::Heightfield: {
        btVector3 lo, hi;
        c.shape->getAabb(btTransform::getIdentity(), lo, hi);
        q.setValue(Mathf::Clamp(p.x(), lo.x(), hi.x()), Mathf::Clamp(p.y(), lo.y(), hi.y()),
                   Mathf::Clamp(p.z(), lo.z(), hi.z()));
        break;
    }
    }
    return t * q;
}

// --- public query API ---

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, PhysicsHit& hit,
                           const QueryFilter& filter) const {
    if (!CastArgsOk(origin, direction, maxDistance))
        return false;
    // The hit list is kept in the world to reuse its memory between queries. Const queries write
    // to it as well, so they must not run concurrently on one world.
    std::vector<CastHit>& hits = m_impl->queryHits;
    hits.clear();
    m_impl->RayHits(origin, direction, maxDistance, filter, true, hits);
    // The single result is passed as a span of one. On a miss nothing is written and hit keeps its
    // old value.
    return m_impl->WriteHits(hits, {&hit, 1}) == 1;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                             std::span<PhysicsHit> results, const QueryFilter& filter) const {
    if (!CastArgsOk(origin, direction, maxDistance))
        return 0;
    std::vector<CastHit>& hits = m_impl->queryHits;
    hits.clear();
    // Without nearest-only mode the list holds the best hit per collider, so a mesh crossed twice
    // fills one result.
    m_impl->RayHits(origin, direction, maxDistance, filter, false, hits);
    return m_impl->WriteHits(hits, results);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              PhysicsHit& hit, const QueryFilter& filter) const {
    return SphereCastAll(origin, radius, direction, maxDistance, {&hit, 1}, filter) == 1;
}

int PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                std::span<PhysicsHit> results, const QueryFilter& filter) const {
    if (!CastArgsOk(origin, direction, maxDistance) || !std::isfinite(radius))
        return 0;
    btSphereShape sphere(std::fabs(radius));
    std::vector<CastHit>& hits = m_impl->queryHits;
    hits.clear();
    // Room for a single result selects nearest-only mode, which lets the backend shorten its
    // search. SphereCast relies on this by passing a span of one.
    m_impl->CastShape(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), direction,
                      maxDistance, filter, true, results.size() == 1, hits);
    return m_impl->WriteHits(hits, results);
}

bool PhysicsWorld::CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction,
                               float maxDistance, PhysicsHit& hit,
                               const QueryFilter& filter) const {
    return CapsuleCastAll(p1, p2, radius, direction, maxDistance, {&hit, 1}, filter) == 1;
}

int PhysicsWorld::CapsuleCastAll(Vector3 p1, Vector3 p2, float radius, Vector3 direction,
                                 float maxDistance, std::span<PhysicsHit> results,
                                 const QueryFilter& filter) const {
    if (!CastArgsOk(p1, direction, maxDistance) || !p2.isFinite() || !std::isfinite(radius))
        return 0;
    // The shape lives inside this local object, so the object must stay in scope until the cast is
    // done.
    CapsulePose capsule(p1, p2, radius);
    std::vector<CastHit>& hits = m_impl->queryHits;
    hits.clear();
    m_impl->CastShape(capsule.shape, capsule.pose, direction, maxDistance, filter, true,
                      results.size() == 1, hits);
    return m_impl->WriteHits(hits, results);
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<ColliderId> results,
                                const QueryFilter& filter) const {
    if (!center.isFinite() || !std::isfinite(radius))
        return 0;
    btSphereShape sphere(std::fabs(radius));
    std::vector<uint32_t>& slots = m_impl->querySlots;
    slots.clear();
    m_impl->OverlapShape(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), filter,
                         slots);
    return m_impl->WriteOverlaps(slots, results);
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                             std::span<ColliderId> results, const QueryFilter& filter) const {
    if (!center.isFinite() || !halfExtents.isFinite() || !rotation.isFinite())
        return 0;
    btBoxShape box(
        btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    std::vector<uint32_t>& slots = m_impl->querySlots;
    slots.clear();
    m_impl->OverlapShape(box, btTransform(ToBt(rotation.normalized()), ToBt(center)), filter,
                         slots);
    return m_impl->WriteOverlaps(slots, results);
}

int PhysicsWorld::OverlapCapsule(Vector3 p1, Vector3 p2, float radius,
                                 std::span<ColliderId> results, const QueryFilter& filter) const {
    if (!p1.isFinite() || !p2.isFinite() || !std::isfinite(radius))
        return 0;
    CapsulePose capsule(p1, p2, radius);
    std::vector<uint32_t>& slots = m_impl->querySlots;
    slots.clear();
    m_impl->OverlapShape(capsule.shape, capsule.pose, filter, slots);
    return m_impl->WriteOverlaps(slots, results);
}

Vector3 PhysicsWorld::ClosestPoint(ColliderId id, Vector3 point) const {
    const ColliderRecord* c = m_impl->Get(id);
    // An unknown id, a collider without a valid shape and a non-finite point all return the input.
    // The caller cannot tell these cases from a point inside the collider.
    if (!c || !c->shapeValid || !point.isFinite())
        return point;
    return FromBt(m_impl->ClosestPointOn(*c, ToBt(point)));
}

bool PhysicsWorld::ComputePenetration(ColliderId a, ColliderId b, Vector3& direction,
                                      float& distance) const {
    const Impl& w = *m_impl;
    const ColliderRecord* A = w.Get(a);
    const ColliderRecord* B = w.Get(b);
    // Both colliders need an object in the query world to be tested against each other. A false
    // return leaves direction and distance untouched.
    if (!A || !B || !A->inQueryWorld || !B->inQueryWorld)
        return false;
    btVector3 n;
    float depth;
    if (!w.Penetration(A->queryObject.get(), B->queryObject.get(), n, depth))
        return false;
    direction = FromBt(n);
    distance = depth;
    return true;
}

} // namespace Engine
