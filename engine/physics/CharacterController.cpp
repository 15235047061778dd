/*
 * Moves a capsule through the physics world and applies the resulting displacement to the object.
 * SimpleMove builds a motion from horizontal speed plus its own accumulated fall speed and hands
 * it to Move, whose contact flags then decide whether the next call goes on falling or starts
 * afresh.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Engine {

CollisionFlags CharacterController::Move(Vector3 motion) {
    World* w = sceneObject().world();
    PhysicsSystem* system = w ? w->FindSystem<PhysicsSystem>() : nullptr;
    if (!system || !system->world().IsValid(physicsId())) {
        Log::Warning("[PHYSICS] CharacterController.Move called on an inactive controller.");
        return CollisionFlags::None;
    }
    if (!motion.isFinite()) {
        Log::Error("[PHYSICS] Character move refused: non-finite motion.");
        return m_flags;
    }
    // A skipped move keeps the flags and velocity of the last real one, so a character at rest
    // stays grounded.
    if (motion.magnitude() < m_minMoveDistance)
        return m_flags;
    PhysicsWorld& world = system->world();
    // The transform may have been set since (a teleport): start from it.
    Vector3 p, s;
    Quaternion q;
    system->FrameOf(*this, p, q, s);
    world.SetColliderFrame(physicsId(), p, q, s);
    m_flags = world.MoveCharacter(physicsId(), motion, m_settings);
    // The displacement is added rather than the collider position assigned, so the transform need
    // not coincide with the capsule's position.
    const Vector3 moved = world.colliderPosition(physicsId()) - p;
    transform().SetPosition(transform().position() + moved);
    const float dt = Time::deltaTime();
    m_velocity = dt > 0 ? moved / dt : Vector3{};
    return m_flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    World* w = sceneObject().world();
    if (!w || !speed.isFinite())
        return false;
    const float dt = Time::deltaTime();
    const float g = w->GetSystem<PhysicsSystem>().gravity().y;
    // The grounded state is from the previous move. With gravity -9.81 and dt 0.02, a grounded
    // call sets -0.1962 and a following one in the air reaches -0.3924.
    m_fallSpeed = isGrounded() ? g * dt : m_fallSpeed + g * dt;
    Move(Vector3{speed.x, 0, speed.z} * dt + Vector3{0, m_fallSpeed * dt, 0});
    return isGrounded();
}

void CharacterController::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

} // namespace Engine
