/*
 * Forwards scene queries and physics settings to the PhysicsSystem of the current world, which is
 * looked up again on every call. Without a world, setters do nothing, getters return defaults and
 * queries find nothing. A query passes a lambda to Collect, which runs it on the PhysicsWorld into
 * a scratch buffer, and Convert then turns the raw ids into Collider pointers in the caller's
 * span. The single-hit casts take the same path with a span of one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

#include <array>

namespace Engine::Physics {
namespace {

PhysicsSystem* System() {
    World* w = World::currentOrNull();
    return w ? &w->GetSystem<PhysicsSystem>() : nullptr;
}

QueryFilter Filter(int32_t mask, QTI triggers) {
    QueryFilter f;
    f.layerMask = mask;
    f.triggers = triggers;
    return f;
}

/// Converts the world's hits in place order; hits whose collider has no component are skipped.
int Convert(PhysicsSystem& s, std::span<const PhysicsHit> in, std::span<RaycastHit> out) {
    // `n` advances only on a kept hit, so the output has no gaps: if the second of three hits has
    // no component, the first and third land in slots 0 and 1 and 2 is returned. `out` must be at
    // least as long as `in`.
    int n = 0;
    for (const PhysicsHit& h : in)
        if (Collider* c = s.ColliderOf(h.collider))
            out[size_t(n++)] = {c, h.point, h.normal, h.distance};
    return n;
}

int Convert(PhysicsSystem& s, std::span<const ColliderId> in, std::span<Collider*> out) {
    int n = 0;
    for (ColliderId id : in)
        if (Collider* c = s.ColliderOf(id))
            out[size_t(n++)] = c;
    return n;
}

/// Runs a query into a scratch buffer as large as the caller's, then converts.
template <class Raw, class Out, class Query> int Collect(std::span<Out> results, Query&& query) {
    PhysicsSystem* s = System();
    // Leaving on an empty span also guarantees that a query has a first slot to write to.
    if (!s || results.empty())
        return 0;
    // Each calling function passes its own lambda type, so each has its own buffer per thread. The
    // capacity survives between calls, so repeated queries of the same size don't allocate.
    thread_local std::vector<Raw> raw;
    // Slots may still hold hits from an earlier query; only the first `n` are read below.
    raw.resize(results.size());
    const int n = query(s->world(), std::span<Raw>(raw));
    return Convert(*s, std::span<const Raw>(raw.data(), size_t(n)), results);
}

} // namespace

Vector3 gravity() {
    PhysicsSystem* s = System();
    // Same value a new PhysicsSystem starts with.
    return s ? s->gravity() : Vector3{0, -9.81f, 0};
}
void SetGravity(Vector3 g) {
    if (PhysicsSystem* s = System())
        s->SetGravity(g);
}
bool queriesHitTriggers() {
    PhysicsSystem* s = System();
    // True without a world, matching the system's initial setting.
    return !s || s->queriesHitTriggers();
}
void SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* s = System())
        s->SetQueriesHitTriggers(hit);
}
void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The system stores whether layers collide, the opposite of ignoring, hence the negation here
    // and in the getter.
    if (PhysicsSystem* s = System())
        s->SetLayerCollision(layer1, layer2, !ignore);
}
bool GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsSystem* s = System();
    return s && !s->GetLayerCollision(layer1, layer2);
}
void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The pair is held by the physics world, not the components: disabling either collider clears
    // it, and a scene load starts without it, so callers must set it again.
    if (PhysicsSystem* s = System())
        s->world().IgnoreCollision(a.physicsId(), b.physicsId(), ignore);
}
void SyncTransforms() {
    if (PhysicsSystem* s = System())
        s->SyncTransforms();
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t mask, QTI triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t mask,
             QTI triggers) {
    // The bool becomes a count of 1 or 0 for Collect. On a miss `hit` keeps its old contents.
    return Collect<PhysicsHit, RaycastHit>({&hit, 1}, [&](PhysicsWorld& w, auto raw) {
               return w.Raycast(origin, direction, maxDistance, raw[0], Filter(mask, triggers)) ? 1
                                                                                                : 0;
           }) == 1;
}

int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                    float maxDistance, int32_t mask, QTI triggers) {
    // The count never exceeds the buffer, so a full buffer may mean that more colliders were hit.
    return Collect<PhysicsHit, RaycastHit>(results, [&](PhysicsWorld& w, auto raw) {
        return w.RaycastAll(origin, direction, maxDistance, raw, Filter(mask, triggers));
    });
}

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                int32_t mask, QTI triggers) {
    // One slot is enough because casts fill the buffer nearest first.
    return SphereCastNonAlloc(origin, radius, direction, {&hit, 1}, maxDistance, mask, triggers) ==
           1;
}

int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                       std::span<RaycastHit> results, float maxDistance, int32_t mask,
                       QTI triggers) {
    return Collect<PhysicsHit, RaycastHit>(results, [&](PhysicsWorld& w, auto raw) {
        return w.SphereCastAll(origin, radius, direction, maxDistance, raw, Filter(mask, triggers));
    });
}

bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                 float maxDistance, int32_t mask, QTI triggers) {
    return CapsuleCastNonAlloc(point1, point2, radius, direction, {&hit, 1}, maxDistance, mask,
                               triggers) == 1;
}

int CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                        std::span<RaycastHit> results, float maxDistance, int32_t mask,
                        QTI triggers) {
    return Collect<PhysicsHit, RaycastHit>(results, [&](PhysicsWorld& w, auto raw) {
        return w.CapsuleCastAll(point1, point2, radius, direction, maxDistance, raw,
                                Filter(mask, triggers));
    });
}

int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                          int32_t mask, QTI triggers) {
    // Overlaps yield bare collider ids, without point, normal or distance, so this picks the
    // ColliderId overload of Convert.
    return Collect<ColliderId, Collider*>(results, [&](PhysicsWorld& w, auto raw) {
        return w.OverlapSphere(position, radius, raw, Filter(mask, triggers));
    });
}

int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                       Quaternion orientation, int32_t mask, QTI triggers) {
    return Collect<ColliderId, Collider*>(results, [&](PhysicsWorld& w, auto raw) {
        return w.OverlapBox(center, halfExtents, orientation, raw, Filter(mask, triggers));
    });
}

int OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius,
                           std::span<Collider*> results, int32_t mask, QTI triggers) {
    return Collect<ColliderId, Collider*>(results, [&](PhysicsWorld& w, auto raw) {
        return w.OverlapCapsule(point0, point1, radius, raw, Filter(mask, triggers));
    });
}

} // namespace Engine::Physics
