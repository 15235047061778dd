// Rigid bodies: the solver's btRigidBody per body, with a compound of the body's solid colliders.

#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Engine {
namespace {

// Radius of the sphere that stands in for a body without solid colliders, and the least half
// extent that RebuildBody uses for the sweep radius.
constexpr float k_PlaceholderRadius = 0.05f;

} // namespace

// A body that detects no collisions, or has no solid collider, is added with an empty group and
// mask: the solver still moves it, but it pairs with nothing. Other kinematic bodies go into the
// static group and mask that group out, so they meet dynamic bodies but not each other.
void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& b) {
    ++solverInserts;
    const bool hasSolid = b.compound->getNumChildShapes() > 0;
    if (!b.desc.detectCollisions || !hasSolid) {
        dynamicsWorld->addRigidBody(b.body.get(), 0, 0);
        return;
    }
    if (b.desc.type == BodyType::Dynamic)
        dynamicsWorld->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
    else
        dynamicsWorld->addRigidBody(b.body.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

// Brings the solver's body in line with its record: shape, kinematic flag, mass, inertia, sweep
// radius and membership in the world. It is taken out first because the collision group and mask
// are chosen when a body is added, so a change of type or of detectCollisions takes effect only by
// adding it again.
void PhysicsWorld::Impl::RebuildBody(uint32_t slot) {
    BodyRecord& b = bodies[slot];
    btRigidBody& rb = *b.body;
    if (rb.isInWorld())
        dynamicsWorld->removeRigidBody(&rb);

    // The compound is emptied and refilled, not replaced: a body whose colliders change every
    // step (a growing or posed part) then allocates nothing.
    btCompoundShape* compound = b.compound.get();
    // Removal from the end keeps the remaining indices valid while children go.
    for (int i = compound->getNumChildShapes() - 1; i >= 0; --i)
        compound->removeChildShapeByIndex(i);
    // Triggers, disabled colliders and colliders without a valid shape give the body neither
    // contacts nor mass. The compound holds plain pointers to the shapes, which stay owned by the
    // collider records.
    for (uint32_t cs : b.colliders) {
        const ColliderRecord& c = colliders[cs];
        if (c.desc.enabled && c.shapeValid && !c.desc.isTrigger)
            compound->addChildShape(c.local, c.shape.get());
    }
    // With no solid child the placeholder sphere supplies the inertia and bounds, so a dynamic
    // body without colliders can still be turned by torques.
    btCollisionShape* shape = compound->getNumChildShapes() > 0
                                  ? static_cast<btCollisionShape*>(compound)
                                  : static_cast<btCollisionShape*>(b.placeholder.get());
    // A lone collider at the body's origin is collided as itself: the backend's compound
    // algorithm costs a tree walk and a child manifold per pair for nothing. Mass properties
    // still come from the compound, so the body moves the same either way.
    btCollisionShape* collided = shape;
    // The comparison is exact, so even a tiny offset or rotation of the lone collider keeps the
    // compound in use.
    if (compound->getNumChildShapes() == 1 &&
        compound->getChildTransform(0) == btTransform::getIdentity())
        collided = compound->getChildShape(0);
    rb.setCollisionShape(collided);

    // A kinematic body gets the flag and a mass of zero, which gives it no inverse mass, so the
    // solver cannot push it. The record keeps the real mass, and a later switch to Dynamic
    // restores it from there.
    const bool dynamic = b.desc.type == BodyType::Dynamic;
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(dynamic ? flags : flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    if (dynamic)
        shape->calculateLocalInertia(b.desc.mass, inertia);
    rb.setMassProps(dynamic ? b.desc.mass : 0.0f, inertia);
    rb.updateInertiaTensor();

    // The backend sweeps only convex bodies; our own sweep (ClampFastBodies) uses a sphere of
    // half the body's thinnest extent, as the backend would.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // Bounds with half extents of 1, 0.5 and 0.2 give a radius of 0.1. A half extent below 0.05 is
    // raised to it first, so the radius never falls below 0.025.
    b.ccdRadius = float(std::max(half[half.minAxis()], btScalar(k_PlaceholderRadius))) * 0.5f;
    // A disabled body is still prepared in full, but stays out of the world until SetBodyEnabled
    // rebuilds it.
    if (b.enabled)
        AddBodyToWorld(b);
    if (!b.desc.useGravity)
        rb.setGravity(btVector3(0, 0, 0));
    // Setters such as SetDetectCollisions only raise this flag, so several changes can share one
    // rebuild.
    b.compoundDirty = false;
}

// The colliders' query objects are separate from the solver's body, so SetBodyPose calls this to
// have them follow the new pose.
void PhysicsWorld::Impl::SyncBodyColliders(const BodyRecord& b) {
    // The solver refreshes its own bounds of bodies when it steps.
    for (uint32_t cs : b.colliders)
        SyncQueryObject(colliders[cs]);
}

bool PhysicsWorld::Impl::AnyDynamicBody() const {
    return dynamicBodyCount > 0;
}

// --- public body API ---

namespace {

// Returns true when the description must be refused, after reporting why. Callers check it before
// they touch any record, so a refused create takes no slot and a refused reset leaves the body as
// it was.
bool BodyDescProblem(const BodyDesc& desc, const PhysicsWorld::Impl& w) {
    if (!desc.position.isFinite() || !desc.rotation.isFinite()) {
        w.Error("Rigidbody refused: non-finite position or rotation.");
        return true;
    }
    // The negated comparison also catches NaN, which would pass a plain `mass <= 0` test.
    if (!(desc.mass > 0) || !std::isfinite(desc.mass)) {
        w.Error("Rigidbody refused: mass must be positive and finite.");
        return true;
    }
    return false;
}

} // namespace

// Serves both CreateBody, on a fresh slot, and ResetBody, on a living body. A reset loses
// velocities, accumulated forces and any pending target, but keeps the attached colliders, the
// enabled state and the generation, so existing ids stay valid.
void PhysicsWorld::Impl::InitBody(uint32_t slot, const BodyDesc& desc) {
    BodyRecord& b = bodies[slot];
    // The world must let go of the body before it is destroyed and built again in the same memory
    // below.
    if (b.body && b.body->isInWorld())
        dynamicsWorld->removeRigidBody(b.body.get());
    // This reads the old description, so it has to run before `b.desc` is overwritten; the new
    // type is counted further down.
    if (b.alive && b.enabled && b.desc.type == BodyType::Dynamic)
        --dynamicBodyCount;
    b.alive = true;
    b.desc = desc;
    b.desc.rotation = desc.rotation.normalized();
    b.hasTarget = false;
    b.inContact = false;
    if (!b.placeholder)
        b.placeholder = std::make_unique<btSphereShape>(k_PlaceholderRadius);
    if (!b.compound)
        b.compound = std::make_unique<btCompoundShape>(false);
    // The placeholder is only there to construct the body with; RebuildBody at the end sets the
    // real shape and inertia.
    btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, b.placeholder.get());
    if (b.body) {
        // Built again in its own memory: exactly a new body's state, with no allocation.
        b.body->~btRigidBody();
        new (b.body.get()) btRigidBody(info);
    } else {
        b.body = std::make_unique<btRigidBody>(info);
    }
    // The new body starts with default indices, so its slot and kind are written again on each
    // initialization, as are the activation state, pose, damping and flags below.
    b.body->setUserIndex(int(slot));
    b.body->setUserIndex2(int(ObjectKind::Body));
    // Keeps the solver from putting the body to sleep.
    b.body->setActivationState(DISABLE_DEACTIVATION);
    btTransform t(ToBt(b.desc.rotation), ToBt(desc.position));
    b.body->setWorldTransform(t);
    // Both transforms must agree: the backend derives a kinematic body's velocity from the
    // difference between them, so a stale one would turn the placement into motion.
    b.body->setInterpolationWorldTransform(t);
    b.body->setDamping(desc.linearDamping, desc.angularDamping);
    // The flag has to be in place before RebuildBody, because adding a body to the world gives it
    // the world's gravity unless the flag is set.
    if (!desc.useGravity)
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b.enabled && desc.type == BodyType::Dynamic)
        ++dynamicBodyCount;
    RebuildBody(slot);
}

// Turns the body's colliders into colliders of their own that stay where they are in the world,
// and takes the body out of the solver. DestroyBody and SetBodyEnabled both rely on it.
void PhysicsWorld::Impl::DetachColliders(BodyRecord& b) {
    const btTransform bodyPose = b.body->getWorldTransform();
    // The second loop runs after `b.colliders` has been cleared, so it needs this copy. The shared
    // scratch vector saves an allocation per call.
    std::vector<uint32_t>& attached = detachScratch;
    attached.assign(b.colliders.begin(), b.colliders.end());
    for (uint32_t cs : attached) {
        ColliderRecord& c = colliders[cs];
        RemoveFromWorlds(cs);
        // While attached, a collider's pose is relative to its body; from here on it is in world
        // space. For a body at (10, 0, 0) turned 180 degrees about Y, a collider at (1, 2, 0) ends
        // up at (9, 2, 0).
        btTransform world = bodyPose * btTransform(ToBt(c.desc.rotation), ToBt(c.desc.position));
        c.desc.position = FromBt(world.getOrigin());
        c.desc.rotation = FromBt(world.getRotation());
        UpdateLocal(c);
        c.desc.body = {};
        c.body = k_NoSlot;
    }
    b.colliders.clear();
    if (b.body->isInWorld())
        dynamicsWorld->removeRigidBody(b.body.get());
    // Colliders are added again only once all of them have lost their body, so none is paired
    // while a sibling still counts as part of it.
    for (uint32_t cs : attached)
        AddToWorlds(cs); // pairs with the former body's colliders may now be allowed
}

// --- public body API ---

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    Impl& w = *m_impl;
    if (BodyDescProblem(desc, w))
        return {};
    uint32_t slot;
    // Freed slots are reused, last freed first, before the array grows. The generation returned
    // with the index tells the new body from earlier ones in the same slot.
    if (!w.freeBodies.empty()) {
        slot = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        slot = uint32_t(w.bodies.size());
        w.bodies.emplace_back();
    }
    w.InitBody(slot, desc);
    return {slot, w.bodies[slot].generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    // Must come first: the colliders outlive the body and need its pose, and the body has to leave
    // the world before the record that owns it is reset.
    w.DetachColliders(*b);
    if (b->enabled && b->desc.type == BodyType::Dynamic)
        --w.dynamicBodyCount;
    // The next body in this slot gets a different generation, so ids of this one stop matching.
    // Zero is skipped when the counter wraps: 0xFFFFFFFF is followed by 1.
    const uint32_t generation = b->generation + 1 == 0 ? 1 : b->generation + 1;
    *b = BodyRecord{};
    // Resetting the record wiped the generation, so the new value is put back before the slot can
    // be reused.
    b->generation = generation;
    w.freeBodies.push_back(id.index);
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b || b->enabled == enabled)
        return;
    // Disabling releases the colliders for good: they stay in the world without a body, and
    // enabling does not attach them again.
    if (!enabled) {
        w.DetachColliders(*b);
        b->hasTarget = false;
    }
    // Has to be set before RebuildBody, which adds the body to the world only when it is enabled.
    b->enabled = enabled;
    if (b->desc.type == BodyType::Dynamic)
        w.dynamicBodyCount += enabled ? 1 : -1;
    if (enabled)
        w.RebuildBody(id.index);
}

bool PhysicsWorld::bodyEnabled(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b && b->enabled;
}

void PhysicsWorld::ResetBody(BodyId id, const BodyDesc& desc) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b || BodyDescProblem(desc, w))
        return;
    w.InitBody(id.index, desc);
    for (uint32_t cs : b->colliders)
        w.Refresh(cs); // at the new pose, and whether they raise contact events may have changed
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return m_impl->Get(id) != nullptr;
}

uint64_t PhysicsWorld::userData(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b ? b->desc.userData : 0;
}

// Moves the body at once, without sweeping through what lies between. Velocities are kept, while a
// target left by MovePosition or MoveRotation is dropped so that it cannot pull the body back.
void PhysicsWorld::SetBodyPose(BodyId id, Vector3 position, Quaternion rotation) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!position.isFinite() || !rotation.isFinite()) {
        w.Error("Rigidbody move refused: non-finite position or rotation.");
        return;
    }
    btTransform t(ToBt(rotation.normalized()), ToBt(position));
    b->body->setWorldTransform(t);
    // Without this the backend would read a kinematic body's jump as motion and give it a velocity
    // to match.
    b->body->setInterpolationWorldTransform(t);
    b->hasTarget = false;
    w.SyncBodyColliders(*b);
}

// This is the pose the body has now; a target set on a kinematic body does not show here until the
// body has been moved to it.
Vector3 PhysicsWorld::bodyPosition(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b ? FromBt(b->body->getWorldTransform().getOrigin()) : Vector3{};
}

Quaternion PhysicsWorld::bodyRotation(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b ? FromBt(b->body->getWorldTransform().getRotation()) : Quaternion{};
}

// A dynamic body is placed immediately with its rotation unchanged. A kinematic one only records a
// target and keeps its pose during this call.
void PhysicsWorld::MovePosition(BodyId id, Vector3 position) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!position.isFinite()) {
        w.Error("Rigidbody MovePosition refused: non-finite position.");
        return;
    }
    if (b->desc.type == BodyType::Dynamic) {
        SetBodyPose(id, position, bodyRotation(id));
        return;
    }
    // The first move starts from the current pose, so the rotation is kept. Later calls change the
    // same target, which lets MovePosition and MoveRotation combine in either order.
    if (!b->hasTarget)
        b->target = b->body->getWorldTransform();
    b->target.setOrigin(ToBt(position));
    b->hasTarget = true;
}

// Counterpart of MovePosition: the position is kept, and a kinematic target that already holds a
// new position retains it.
void PhysicsWorld::MoveRotation(BodyId id, Quaternion rotation) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!rotation.isFinite()) {
        w.Error("Rigidbody MoveRotation refused: non-finite rotation.");
        return;
    }
    if (b->desc.type == BodyType::Dynamic) {
        SetBodyPose(id, bodyPosition(id), rotation);
        return;
    }
    if (!b->hasTarget)
        b->target = b->body->getWorldTransform();
    b->target.setRotation(ToBt(rotation.normalized()));
    b->hasTarget = true;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b || b->desc.type == type)
        return;
    w.dynamicBodyCount += type == BodyType::Dynamic ? 1 : -1;
    b->desc.type = type;
    b->hasTarget = false;
    // A body that becomes kinematic stops dead; one that becomes dynamic keeps whatever velocities
    // it has.
    if (type == BodyType::Kinematic) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    // The kinematic flag, the mass and the collision group all depend on the type, and the rebuild
    // sets all three.
    w.RebuildBody(id.index);
    for (uint32_t cs : b->colliders)
        w.Refresh(cs); // whether its colliders can produce contact events changed
}

BodyType PhysicsWorld::bodyType(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b ? b->desc.type : BodyType::Dynamic;
}

// The inertia depends on the mass too, so the body is rebuilt straight away. On a kinematic body
// the value is only stored, as its solver mass stays zero.
void PhysicsWorld::SetMass(BodyId id, float mass) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!(mass > 0) || !std::isfinite(mass)) {
        w.Error("Rigidbody mass refused: it must be positive and finite.");
        return;
    }
    b->desc.mass = mass;
    w.RebuildBody(id.index);
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b ? b->desc.mass : 0.0f;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
    BodyRecord* b = m_impl->Get(id);
    if (!b || b->desc.useGravity == use)
        return;
    b->desc.useGravity = use;
    btRigidBody& rb = *b->body;
    // The flag matters when the body is added or the world's gravity changes, so the body's
    // current gravity has to be set alongside it for the change to show at once.
    if (use) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(m_impl->gravityVector));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

bool PhysicsWorld::useGravity(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b && b->desc.useGravity;
}

// The value is checked before the type, so a non-finite velocity is reported for kinematic bodies
// too; a finite one is silently ignored for them.
void PhysicsWorld::SetVelocity(BodyId id, Vector3 v) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!v.isFinite()) {
        w.Error("Rigidbody velocity refused: non-finite value.");
        return;
    }
    if (b->desc.type == BodyType::Dynamic)
        b->body->setLinearVelocity(ToBt(v));
}

Vector3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b ? FromBt(b->body->getLinearVelocity()) : Vector3{};
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 av) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!av.isFinite()) {
        w.Error("Rigidbody angular velocity refused: non-finite value.");
        return;
    }
    if (b->desc.type != BodyType::Dynamic)
        return;
    // Too fast a spin is scaled down with its axis kept: with a limit of 7, (0, 14, 0) becomes (0,
    // 7, 0).
    const float m = av.magnitude();
    if (m > b->desc.maxAngularVelocity)
        av = av * (b->desc.maxAngularVelocity / m);
    b->body->setAngularVelocity(ToBt(av));
}

Vector3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b ? FromBt(b->body->getAngularVelocity()) : Vector3{};
}

// Leaves the current spin alone; the new limit applies from the next SetAngularVelocity.
void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float max) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!std::isfinite(max) || max < 0) {
        w.Error("Rigidbody maximum angular velocity refused: it must be finite and not negative.");
        return;
    }
    b->desc.maxAngularVelocity = max;
}

float PhysicsWorld::maxAngularVelocity(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b ? b->desc.maxAngularVelocity : 0.0f;
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!std::isfinite(linear) || !std::isfinite(angular) || linear < 0 || angular < 0) {
        w.Error("Rigidbody damping refused: it must be finite and not negative.");
        return;
    }
    // The record keeps the values as given, while the solver gets at most 1, since it treats
    // damping as a fraction of velocity lost. A linear damping of 3 is stored as 3 and applied as
    // 1.
    b->desc.linearDamping = linear;
    b->desc.angularDamping = angular;
    b->body->setDamping(std::min(linear, 1.0f), std::min(angular, 1.0f));
}

void PhysicsWorld::SetContinuous(BodyId id, bool on) {
    BodyRecord* b = m_impl->Get(id);
    if (!b || b->desc.continuous == on)
        return;
    b->desc.continuous = on;
    b->compoundDirty = true;
}

bool PhysicsWorld::continuous(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b && b->desc.continuous;
}

void PhysicsWorld::SetDetectCollisions(BodyId id, bool detect) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b || b->desc.detectCollisions == detect)
        return;
    // The solver's side waits for a rebuild, where AddBodyToWorld picks the collision group, but
    // the colliders are refreshed right away.
    b->desc.detectCollisions = detect;
    b->compoundDirty = true;
    for (uint32_t cs : b->colliders)
        w.Refresh(cs);
}

bool PhysicsWorld::detectCollisions(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b && b->desc.detectCollisions;
}

// Force and Acceleration accumulate until the solver steps; Impulse and VelocityChange alter the
// velocity immediately.
void PhysicsWorld::AddForce(BodyId id, Vector3 force, ForceMode mode) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!force.isFinite()) {
        w.Error("Rigidbody force refused: non-finite value.");
        return;
    }
    if (b->desc.type != BodyType::Dynamic)
        return;
    btRigidBody& rb = *b->body;
    switch (mode) {
    case ForceMode::Force:
        rb.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Multiplying by the mass cancels the solver's division by it: an acceleration of (0, 3,
        // 0) on a mass of 2 is applied as a force of (0, 6, 0).
        rb.applyCentralForce(ToBt(force * b->desc.mass));
        break;
    case ForceMode::Impulse:
        rb.applyCentralImpulse(ToBt(force));
        break;
    // Added directly, so the mass plays no part.
    case ForceMode::VelocityChange:
        rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force));
        break;
    }
}

void PhysicsWorld::AddTorque(BodyId id, Vector3 torque, ForceMode mode) {
    Impl& w = *m_impl;
    BodyRecord* b = w.Get(id);
    if (!b)
        return;
    if (!torque.isFinite()) {
        w.Error("Rigidbody torque refused: non-finite value.");
        return;
    }
    if (b->desc.type != BodyType::Dynamic)
        return;
    // Torques work through the inertia, which comes from the compound, so a pending rebuild is
    // done first. AddForce needs no such step, because SetMass applies a new mass at once.
    if (b->compoundDirty)
        w.RebuildBody(id.index);
    btRigidBody& rb = *b->body;
    const btMatrix3x3& invInertia = rb.getInvInertiaTensorWorld();
    switch (mode) {
    case ForceMode::Force:
        rb.applyTorque(ToBt(torque));
        break;
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        // An angular acceleration regardless of inertia: the torque that produces it.
        if (std::fabs(invInertia.determinant()) > btScalar(1e-12))
            rb.applyTorque(invInertia.inverse() * ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque));
        break;
    }
}

// Sweeps the body's colliders one by one from their present poses and reports a single hit. `hit`
// is written only when the result is true; an unknown body or invalid input gives false without an
// error message.
bool PhysicsWorld::SweepTest(BodyId id, Vector3 direction, float maxDistance, PhysicsHit& hit,
                             QueryTriggerInteraction triggers) const {
    const Impl& w = *m_impl;
    const BodyRecord* b = w.Get(id);
    if (!b || !direction.isFinite() || !std::isfinite(maxDistance) || maxDistance < 0)
        return false;
    QueryFilter filter;
    filter.triggers = triggers;
    // Keeps the body's own colliders from being reported as obstacles.
    filter.ignoreBody = id;
    // Two buffers are needed because `hits` is cleared for each collider while `all` gathers the
    // results. Both belong to the world and are reused, so calls on one world must not overlap.
    std::vector<CastHit>& hits = w.sweepHits;
    std::vector<CastHit>& all = w.sweepAll;
    all.clear();
    for (uint32_t cs : b->colliders) {
        const ColliderRecord& c = w.colliders[cs];
        // The convexity test also guards the cast to btConvexShape below; colliders that are not
        // convex take no part in the sweep.
        if (!c.desc.enabled || !c.shapeValid || c.desc.isTrigger || !c.shape->isConvex())
            continue;
        hits.clear();
        w.CastShape(*static_cast<const btConvexShape*>(c.shape.get()), w.WorldTransform(c),
                    direction, maxDistance, filter, false, true, hits);
        all.insert(all.end(), hits.begin(), hits.end());
    }
    PhysicsHit out[1];
    if (w.WriteHits(all, out) == 0)
        return false;
    hit = out[0];
    return true;
}

} // namespace Engine
