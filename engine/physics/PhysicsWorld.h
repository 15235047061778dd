#pragma once
// One physics scene: colliders, rigid bodies, queries and per-step pair events. It owns every
// backend object it creates; ids are generation-checked, so a stale id is refused, never
// dereferenced. A world is built fresh for each game scene, which is what keeps the backend's
// results reproducible.
//
// Contract:
// - Every call that takes an id checks it; a stale or null id is a no-op returning a default.
// - Non-finite positions, rotations, velocities and forces are refused and reported through the
//   error handler ("[PHYSICS] ..."); the previous value stays.
// - Step() advances bodies, then computes which collider pairs touch (within a contact offset of
//   0.01) and diffs that set against the previous step's. The resulting events are in a fixed
//   order (by the creation order of the two colliders) and stay readable until the next Step().
// - Destroying or disabling a collider drops its pairs at once and silently: no End event.
// - Query results are sorted by distance (casts) or creation order (overlaps) and truncated to
//   the caller's buffer; the return value is the number written.

#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <span>

namespace Engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Receives refused calls and other errors; the default writes to stderr.
    void SetErrorHandler(PhysicsErrorHandler handler);

    // --- world settings ---
    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    /// Whether queries with QueryTriggerInteraction::UseGlobal see triggers (default true).
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    /// The layer collision matrix: whether colliders on layers a and b can form pairs and
    /// collide. Everything collides with everything by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    /// Switches pairing and collision between two colliders off (ignore) or back on.
    void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);
    bool IsIgnoringCollision(ColliderId a, ColliderId b) const;
    /// Switches pairing back on between this collider and every collider it ignores.
    void ClearIgnoredCollisions(ColliderId id);

    // --- colliders ---
    ColliderId CreateCollider(const ColliderDesc& desc);
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const;
    /// Replaces the shape (size and centre can change at run time).
    void SetShape(ColliderId id, const ShapeDesc& shape);
    const ShapeDesc* shape(ColliderId id) const;
    /// Moves the collider: relative to its body when it has one, else in world space.
    void SetColliderFrame(ColliderId id, Vector3 position, Quaternion rotation, Vector3 scale);
    /// Attaches to a body (or detaches with a null id); the frame is kept as given, so set it
    /// anew in the new parent's space.
    void SetColliderBody(ColliderId id, BodyId body);
    BodyId colliderBody(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    bool isTrigger(ColliderId id) const;
    /// A disabled collider keeps its id and settings but is out of every pair and query.
    /// Enabling it counts as creating it for the order of events and results.
    void SetColliderEnabled(ColliderId id, bool enabled);
    bool colliderEnabled(ColliderId id) const;
    void SetLayer(ColliderId id, int layer);
    int layer(ColliderId id) const;
    uint64_t userData(ColliderId id) const;
    /// World position and rotation of the collider's frame (its body applied).
    Vector3 colliderPosition(ColliderId id) const;
    Quaternion colliderRotation(ColliderId id) const;
    /// Axis-aligned world bounds of the collider.
    void colliderBounds(ColliderId id, Vector3& min, Vector3& max) const;
    /// Point of the collider nearest to `point`; the point itself when it is inside. Mesh and
    /// heightfield colliders answer with their bounds.
    Vector3 ClosestPoint(ColliderId id, Vector3 point) const;
    /// Direction and distance that separate collider a from b, when they penetrate.
    bool ComputePenetration(ColliderId a, ColliderId b, Vector3& direction, float& distance) const;

    // --- bodies ---
    BodyId CreateBody(const BodyDesc& desc);
    /// Destroys the body; its colliders stay, as static colliders at their last world pose.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    /// A disabled body keeps its id and memory but leaves the simulation; its colliders are
    /// detached as DestroyBody leaves them, and attaching colliders to it is refused. Enabling
    /// puts it back as it was (attach its colliders anew).
    void SetBodyEnabled(BodyId id, bool enabled);
    bool bodyEnabled(BodyId id) const;
    /// Gives the body the state of a body just created from `desc`, keeping its id: what a
    /// pooled object needs when it comes back. Refused like CreateBody for a bad desc.
    void ResetBody(BodyId id, const BodyDesc& desc);
    uint64_t userData(BodyId id) const;
    /// Teleports the body (no velocity is derived from the jump).
    void SetBodyPose(BodyId id, Vector3 position, Quaternion rotation);
    Vector3 bodyPosition(BodyId id) const;
    Quaternion bodyRotation(BodyId id) const;
    /// Kinematic bodies move there during the next step, deriving their velocity from it.
    void MovePosition(BodyId id, Vector3 position);
    void MoveRotation(BodyId id, Quaternion rotation);
    void SetBodyType(BodyId id, BodyType type);
    BodyType bodyType(BodyId id) const;
    void SetMass(BodyId id, float mass);
    float mass(BodyId id) const;
    void SetUseGravity(BodyId id, bool use);
    bool useGravity(BodyId id) const;
    void SetVelocity(BodyId id, Vector3 v);
    Vector3 velocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, Vector3 w);
    Vector3 angularVelocity(BodyId id) const;
    void SetMaxAngularVelocity(BodyId id, float w);
    float maxAngularVelocity(BodyId id) const;
    void SetDamping(BodyId id, float linear, float angular);
    void SetContinuous(BodyId id, bool continuous);
    bool continuous(BodyId id) const;
    void SetDetectCollisions(BodyId id, bool detect);
    bool detectCollisions(BodyId id) const;
    void AddForce(BodyId id, Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId id, Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Sweeps the body's solid colliders from its pose along direction; the nearest hit of
    /// another collider.
    bool SweepTest(BodyId id, Vector3 direction, float maxDistance, PhysicsHit& hit,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // --- character capsules ---
    /// Moves a character: a static Y-axis capsule collider, by collide-and-slide against solid
    /// colliders on layers its own layer collides with. It climbs steps up to stepOffset, walks
    /// slopes up to slopeLimit, slides along walls and steeper slopes, and first pushes itself
    /// out of anything it was left inside. Returns which sides touched; Below means grounded.
    /// Teleporting is SetColliderFrame.
    CollisionFlags MoveCharacter(ColliderId capsule, Vector3 motion,
                                 const CharacterSettings& settings);

    // --- simulation ---
    void Step(float dt);
    const std::vector<PairEvent>& events() const;
    const std::vector<ContactPoint>& contactPoints() const;
    /// Number of touching pairs found in the last step.
    size_t touchingPairCount() const;
    /// Whether the last Step() set the body's pose: dynamic bodies and kinematic bodies given a
    /// target. Any other body is where it was last put, so its pose needs no reading back.
    bool bodyPosedByStep(BodyId id) const;

    // --- queries ---
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, PhysicsHit& hit,
                 const QueryFilter& filter = {}) const;
    int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                   std::span<PhysicsHit> results, const QueryFilter& filter = {}) const;
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                    PhysicsHit& hit, const QueryFilter& filter = {}) const;
    int SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                      std::span<PhysicsHit> results, const QueryFilter& filter = {}) const;
    /// Capsule between the centres of its two end spheres.
    bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                     float maxDistance, PhysicsHit& hit, const QueryFilter& filter = {}) const;
    int CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                       float maxDistance, std::span<PhysicsHit> results,
                       const QueryFilter& filter = {}) const;
    int OverlapSphere(Vector3 center, float radius, std::span<ColliderId> results,
                      const QueryFilter& filter = {}) const;
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                   std::span<ColliderId> results, const QueryFilter& filter = {}) const;
    int OverlapCapsule(Vector3 point1, Vector3 point2, float radius, std::span<ColliderId> results,
                       const QueryFilter& filter = {}) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
