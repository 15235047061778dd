/*
 * Keeps the settings of a body in m_desc and passes changes on to the physics world while the body
 * lives there. A typical setter checks its value, stores it, then forwards it through liveWorld(),
 * so settings made while the component is out of the world are kept. Velocity and pose getters
 * read the live body first and fall back to the stored velocities or the transform. OnEnable and
 * OnDisable hand the component to PhysicsSystem and take it back.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace Engine {
namespace {

// Returns its condition unchanged, so a setter can log and leave in one if statement.
bool Refuse(bool bad, const char* what) {
    if (bad)
        Log::Error(std::string("[PHYSICS] Rigidbody ") + what + " refused: non-finite value.");
    return bad;
}

} // namespace

// A disabled component can still hold a parked body, so a non-null m_id needs releasing even when
// m_registered is false. That branch looks the system up with FindSystem and does nothing if there
// is none.
Rigidbody::~Rigidbody() {
    World* w = sceneObject().world();
    if (m_registered) {
        if (w)
            w->GetSystem<PhysicsSystem>().Release(*this);
    } else if (!m_id.isNull()) {
        if (PhysicsSystem* s = w ? w->FindSystem<PhysicsSystem>() : nullptr)
            s->Release(*this);
    }
}

// Null unless the component is registered and its id still names a body in the world. Callers take
// null as the cue to use stored state or skip the call.
PhysicsWorld* Rigidbody::liveWorld() const {
    if (!m_registered)
        return nullptr;
    World* w = sceneObject().world();
    PhysicsSystem* s = w ? w->FindSystem<PhysicsSystem>() : nullptr;
    return s && s->world().IsValid(m_id) ? &s->world() : nullptr;
}

void Rigidbody::OnEnable() {
    if (World* w = sceneObject().world())
        w->GetSystem<PhysicsSystem>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (m_registered)
        if (World* w = sceneObject().world())
            w->GetSystem<PhysicsSystem>().Remove(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    m_desc.type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (PhysicsWorld* w = liveWorld())
        w->SetBodyType(m_id, m_desc.type);
}

void Rigidbody::SetUseGravity(bool use) {
    m_desc.useGravity = use;
    if (PhysicsWorld* w = liveWorld())
        w->SetUseGravity(m_id, use);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with zero and negative masses.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Error("[PHYSICS] Rigidbody mass refused: it must be positive and finite.");
        return;
    }
    m_desc.mass = mass;
    if (PhysicsWorld* w = liveWorld())
        w->SetMass(m_id, mass);
}

void Rigidbody::SetDrag(float drag) {
    if (Refuse(!std::isfinite(drag), "drag"))
        return;
    // Negative drag becomes 0, so -0.5 is stored as 0. The finite check must come first, as fmax
    // would quietly turn NaN into 0.
    m_desc.linearDamping = std::fmax(drag, 0.0f);
    // SetDamping takes both values at once, so the unchanged angular one is sent again.
    if (PhysicsWorld* w = liveWorld())
        w->SetDamping(m_id, m_desc.linearDamping, m_desc.angularDamping);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (Refuse(!std::isfinite(drag), "angular drag"))
        return;
    m_desc.angularDamping = std::fmax(drag, 0.0f);
    if (PhysicsWorld* w = liveWorld())
        w->SetDamping(m_id, m_desc.linearDamping, m_desc.angularDamping);
}

void Rigidbody::SetMaxAngularVelocity(float max) {
    if (Refuse(!std::isfinite(max), "maximum angular velocity"))
        return;
    m_desc.maxAngularVelocity = std::fmax(max, 0.0f);
    if (PhysicsWorld* w = liveWorld())
        w->SetMaxAngularVelocity(m_id, m_desc.maxAngularVelocity);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    m_desc.detectCollisions = detect;
    if (PhysicsWorld* w = liveWorld())
        w->SetDetectCollisions(m_id, detect);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    // The exact mode is kept for the getter, because the body only knows a single continuous flag
    // shared by the three non-discrete modes.
    m_detection = mode;
    m_desc.continuous = mode != CollisionDetectionMode::Discrete;
    if (PhysicsWorld* w = liveWorld())
        w->SetContinuous(m_id, m_desc.continuous);
}

Vector3 Rigidbody::velocity() const {
    PhysicsWorld* w = liveWorld();
    return w ? w->velocity(m_id) : m_velocity;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (Refuse(!v.isFinite(), "velocity"))
        return;
    // Kinematic bodies ignore the call without an error, and the stored velocity stays as it was.
    if (isKinematic())
        return;
    m_velocity = v;
    if (PhysicsWorld* w = liveWorld())
        w->SetVelocity(m_id, v);
}

Vector3 Rigidbody::angularVelocity() const {
    PhysicsWorld* w = liveWorld();
    return w ? w->angularVelocity(m_id) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 av) {
    if (Refuse(!av.isFinite(), "angular velocity"))
        return;
    if (isKinematic())
        return;
    const float m = av.magnitude();
    // The stored copy is scaled down to the limit with its direction kept: at a limit of 7, a
    // speed of 14 is multiplied by 0.5. The limit is never negative, so m is above zero whenever
    // the division runs.
    m_angularVelocity = m > m_desc.maxAngularVelocity ? av * (m_desc.maxAngularVelocity / m) : av;
    if (PhysicsWorld* w = liveWorld())
        w->SetAngularVelocity(m_id, av);
}

Vector3 Rigidbody::position() const {
    PhysicsWorld* w = liveWorld();
    return w ? w->bodyPosition(m_id) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    PhysicsWorld* w = liveWorld();
    return w ? w->bodyRotation(m_id) : transform().rotation();
}

void Rigidbody::SetPosition(Vector3 p) {
    if (Refuse(!p.isFinite(), "position"))
        return;
    transform().SetPosition(p);
    if (PhysicsWorld* w = liveWorld()) {
        w->SetBodyPose(m_id, p, transform().rotation());
        // Read after the transform was written, so the recorded version covers this change, which
        // the body already has.
        m_syncedVersion = transform().version();
    }
}

void Rigidbody::SetRotation(Quaternion q) {
    if (Refuse(!q.isFinite(), "rotation"))
        return;
    transform().SetRotation(q);
    if (PhysicsWorld* w = liveWorld()) {
        w->SetBodyPose(m_id, transform().position(), transform().rotation());
        m_syncedVersion = transform().version();
    }
}

void Rigidbody::MovePosition(Vector3 p) {
    if (Refuse(!p.isFinite(), "MovePosition"))
        return;
    // Without a live body there is no step to carry out the move, so the transform jumps there at
    // once.
    if (PhysicsWorld* w = liveWorld())
        w->MovePosition(m_id, p);
    else
        transform().SetPosition(p);
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (Refuse(!q.isFinite(), "MoveRotation"))
        return;
    if (PhysicsWorld* w = liveWorld())
        w->MoveRotation(m_id, q);
    else
        transform().SetRotation(q);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (Refuse(!force.isFinite(), "force"))
        return;
    // Forces are not stored: without a live body the call has no effect, now or after enabling.
    if (PhysicsWorld* w = liveWorld())
        w->AddForce(m_id, force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (Refuse(!torque.isFinite(), "torque"))
        return;
    if (PhysicsWorld* w = liveWorld())
        w->AddTorque(m_id, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    // Turns the torque from body axes to world axes. After a quarter turn about Z, a torque about
    // the body's X axis acts about world Y. AddTorque does the finite check.
    AddTorque(rotation() * torque, mode);
}

bool Rigidbody::SweepTest(Vector3 direction, RaycastHit& hit, float maxDistance,
                          QueryTriggerInteraction triggers) const {
    PhysicsWorld* w = liveWorld();
    if (!w)
        return false;
    PhysicsHit h;
    if (!w->SweepTest(m_id, direction, maxDistance, h, triggers))
        return false;
    // The world and system need no null check here, since liveWorld() has just found both. A hit
    // whose collider has no component counts as no hit, and the caller's hit stays untouched.
    Collider* c = sceneObject().world()->GetSystem<PhysicsSystem>().ColliderOf(h.collider);
    if (!c)
        return false;
    hit = {c, h.point, h.normal, h.distance};
    return true;
}

} // namespace Engine
