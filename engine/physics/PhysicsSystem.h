#pragma once
// The physics of one engine world: owns the PhysicsWorld and keeps it in step with the scene.
// Each fixed step it sends moved transforms to the physics world, steps it, writes the bodies'
// poses back to their transforms and delivers trigger and collision hooks in the world's
// order. The physics world is built afresh after every scene load, from the colliders and
// bodies alive then.
//
// Scene queries (Physics.h) see colliders where the last fixed step (or SyncTransforms) put
// them; colliders created since, rigidbody setters and character moves are seen at once.

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Component;
class Rigidbody;
class SceneObject;
class Transform;

class PhysicsSystem : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::Physics;
    PhysicsSystem();
    ~PhysicsSystem() override;

    PhysicsWorld& world() { return *m_world; }
    /// The collider behind a physics id, or null.
    Collider* ColliderOf(ColliderId id) const;
    /// Sends every moved transform to the physics world now.
    void SyncTransforms();

    Vector3 gravity() const { return m_gravity; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers() const { return m_hitTriggers; }
    void SetQueriesHitTriggers(bool hit);
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    void FixedSimulate(float fixedDt) override;
    void OnSceneLoaded() override;

    // Used by the components: Add when enabled, Remove when disabled (the physics object is
    // kept, disabled, for the next Add), Release when destroyed.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Release(Collider& c);
    void Add(Rigidbody& b);
    void Remove(Rigidbody& b);
    void Release(Rigidbody& b);
    /// Pose of a collider's frame: relative to its body, or in the world.
    void FrameOf(const Collider& c, Vector3& position, Quaternion& rotation, Vector3& scale) const;

private:
    void CreateInWorld(Collider& c);
    void CreateInWorld(Rigidbody& b);
    /// Brings back a collider kept from its last time in this world.
    void ReturnToWorld(Collider& c);
    bool Kept(const Collider& c) const;
    bool Kept(const Rigidbody& b) const;
    BodyDesc DescOf(const Rigidbody& b) const;
    void Unregister(Rigidbody& b);
    Rigidbody* ResolveBody(const Collider& c) const;
    /// Registered colliders at or below `t`, whose rigidbody may have changed.
    template <class F> void ForEachColliderBelow(Transform& t, F&& f);
    void SyncCollider(Collider& c);
    void SyncBody(Rigidbody& b);
    void WriteBack();
    /// The rigidbody carrying a registered collider (Collider::attachedRigidbody, without
    /// looking the system up).
    Rigidbody* BodyOf(const Collider& c) const;
    /// Every component a hook about `c` may go to: those of its object, then those of its
    /// rigidbody's object when that is another one, that override at least one physics hook,
    /// but no collider or rigidbody (they ignore hooks). Gathered again only when those lists
    /// or the rigidbody changed.
    /// The list is c.m_recipients.list, whose hooks are those of c.m_recipients.hooks.
    const std::vector<Ref<Component>>& RecipientsOf(Collider& c) const;
    void Deliver();
    void MakeWorld();

    std::unique_ptr<PhysicsWorld> m_world;
    // Registered while enabled on an active object; a component leaves the list in OnDisable
    // or, at the latest, in its destructor.
    std::vector<Collider*> m_colliders;
    std::vector<Rigidbody*> m_bodies;
    /// Objects that carry a registered rigidbody (once per body), sorted: a collider looks its
    /// ancestors up here rather than asking each one for its components.
    std::vector<const SceneObject*> m_bodyObjects;
    uint32_t m_epoch = 0;            // of the current physics world, unique across systems
    bool m_attachmentsDirty = false; // a rigidbody went without its subtree being told
    Vector3 m_gravity{0, -9.81f, 0};
    bool m_hitTriggers = true;
    std::array<uint32_t, k_LayerCount> m_layerMatrix;
    std::vector<PairEvent> m_events; // the step's events, copied before any hook runs
    std::vector<ContactPoint> m_points;
    // Scratch of the delivery, kept so a steady frame allocates nothing.
    std::vector<ContactPoint> m_contacts;
};

} // namespace Engine
