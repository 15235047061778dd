#pragma once
// Colliders as components. A collider takes part in the physics world while it is enabled on
// an active object: on the object's layer, posed by its transform (and carried by the nearest
// enabled Rigidbody up its hierarchy, if any). Disabling it, deactivating or destroying its
// object drops its touching pairs without an exit.
//
// Trigger and collision hooks go to every component of the collider's object, and of its
// rigidbody's object when that is another one, whose type overrides that hook, disabled
// components included (so a handler can enable them). Objects pending destruction get no further
// events.

#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    /// Offset of the shape in the object's local space (before scale).
    Vector3 center() const { return m_center; }
    void SetCenter(Vector3 center);
    /// The rigidbody that carries this collider, or null for a static one.
    Rigidbody* attachedRigidbody() const;
    /// Point of this collider nearest to `point` (the point itself when inside). Needs the
    /// collider to be enabled and active; otherwise the point comes back unchanged.
    Vector3 ClosestPoint(Vector3 point) const;
    /// World bounds; an empty box at the object's position while not in the physics world.
    Bounds bounds() const;
    /// The collider's id in the current physics world (null while not in it).
    ColliderId physicsId() const { return m_registered ? m_id : ColliderId{}; }

    ~Collider() override;

protected:
    /// An upright capsule is never carried by a rigidbody and never turned by its object.
    explicit Collider(bool uprightCapsule = false) : m_uprightCapsule(uprightCapsule) {}
    /// The shape from the subclass's fields, centre included.
    virtual ShapeDesc DescribeShape() const = 0;
    /// False while a mesh or heightfield has not been given yet: the collider waits for it.
    virtual bool hasShape() const { return true; }
    /// Subclasses call this when a field of their shape changed.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    /// The physics world while this collider takes part in it, else null.
    PhysicsWorld* liveWorld() const;

    bool m_isTrigger = false;
    const bool m_uprightCapsule;
    Vector3 m_center;
    // While disabled the collider keeps its id, disabled in the world, so enabling it again
    // (a pooled object coming back) allocates nothing; the epoch tells which world it is from.
    ColliderId m_id;
    uint32_t m_worldEpoch = 0;
    bool m_registered = false;
    bool m_attachmentDirty = false;   // a rigidbody above it came or went
    bool m_shapeDirty = false;        // the shape changed while it was out of the world
    size_t m_registration = 0;        // index in the system's list while registered
    ObjectId m_body;                  // the rigidbody it was last attached to
    uint64_t m_syncedVersion = ~0ull; // transform version last sent to the world
    int m_syncedLayer = -1;           // object layer last sent to the world
    // Who this collider's hooks go to, kept between steps with what it was gathered from. A
    // component list changes only by adding at its end or removing, so its length and the id
    // of its last entry tell whether the kept list still holds.
    struct Recipients {
        std::vector<Ref<Component>> list; // only those that override a physics hook
        uint8_t hooks = 0;                // every PhysicsHookBit found in the list
        ObjectId bodyObject;              // the rigidbody's object when it is another one
        size_t ownCount = 0, bodyCount = 0;
        ObjectId ownLast, bodyLast;
        ObjectId body;          // m_body when gathered
        bool bodyOnOwn = false; // that rigidbody was live on the collider's own object
        bool valid = false;
    };
    Recipients m_recipients;
};

/// What a collision hook receives: the other collider and its rigidbody, the contact points
/// (normals point from the other collider towards this one) and the relative velocity (this
/// body's minus the other's). Valid during the hook only.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;

    SceneObject& sceneObject() const { return collider->sceneObject(); }
    Transform& transform() const { return collider->transform(); }
    int contactCount() const { return int(contacts.size()); }
};

/// A hit of a scene query. The collider pointer is valid until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

} // namespace Engine
