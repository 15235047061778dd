#pragma once
// A rigid body as a component: it carries the colliders of its object and of descendants that
// have no rigidbody of their own. While enabled on an active object it lives in the physics
// world; the physics step moves its object's transform, and moving the transform from code
// teleports it. Every setter refuses non-finite values with a "[PHYSICS]" error.

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace Engine {

class PhysicsSystem;
class PhysicsWorld;
struct RaycastHit;

enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody : public Component {
public:
    bool isKinematic() const { return m_desc.type == BodyType::Kinematic; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return m_desc.useGravity; }
    void SetUseGravity(bool use);
    float mass() const { return m_desc.mass; }
    void SetMass(float mass);
    float drag() const { return m_desc.linearDamping; }
    void SetDrag(float drag);
    float angularDrag() const { return m_desc.angularDamping; }
    void SetAngularDrag(float drag);
    float maxAngularVelocity() const { return m_desc.maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool detectCollisions() const { return m_desc.detectCollisions; }
    void SetDetectCollisions(bool detect);
    CollisionDetectionMode collisionDetectionMode() const { return m_detection; }
    /// Any continuous mode sweeps the body between steps.
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// Kept for content; drawing is not interpolated headless.
    RigidbodyInterpolation interpolation() const { return m_interpolation; }
    void SetInterpolation(RigidbodyInterpolation i) { m_interpolation = i; }

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    Vector3 position() const;
    /// Teleports the body and its transform.
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    /// Kinematic bodies glide there during the next step (their velocity follows).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Torque about the body's own axes.
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Sweeps the body's solid colliders along direction; surfaces it already rests on do not
    /// count.
    bool SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    BodyId physicsId() const { return m_registered ? m_id : BodyId{}; }
    ~Rigidbody() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    PhysicsWorld* liveWorld() const;
    BodyDesc m_desc;
    CollisionDetectionMode m_detection = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation m_interpolation = RigidbodyInterpolation::None;
    Vector3 m_velocity, m_angularVelocity; // kept while not in the world
    // Kept, disabled in the world, while the component is disabled: enabling it again reuses
    // the body. The epoch tells which world the id is from.
    BodyId m_id;
    uint32_t m_worldEpoch = 0;
    bool m_registered = false;
    size_t m_registration = 0;
    uint64_t m_syncedVersion = ~0ull;
};

} // namespace Engine
