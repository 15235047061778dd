/*
 * Moves the enemy from one of three sources picked by two flags: an external force comes first,
 * then the navigation agent, then root motion alone. While m_UnderExternalForce is set,
 * FixedUpdate does the moving and OnAnimatorMove returns at once. A force never runs out by
 * itself, so each AddForce needs a later ClearForce. These two and SetFollowNavmeshAgent also
 * switch the agent on and off.
 */
#include "adventure/enemies/EnemyController.h"

#include "adventure/player/PlayerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Adventure {

using Engine::Quaternion;
using Engine::Vector3;

void EnemyController::OnEnable() {
    m_NavMeshAgent = GetComponent<Engine::NavMeshAgent>();
    m_Animator = GetComponent<Engine::Animator>();
    if (Engine::Animator* a = m_Animator.get())
        a->updateMode = Engine::AnimatorUpdateMode::AnimatePhysics;
    if (Engine::NavMeshAgent* agent = m_NavMeshAgent.get()) {
        // The agent only plans; this class writes the transform. Otherwise both would move the
        // enemy.
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
    }
    Engine::Rigidbody* body = sceneObject().GetComponentInChildren<Engine::Rigidbody>();
    if (!body)
        body = &sceneObject().AddComponent<Engine::Rigidbody>();
    // A kinematic body ignores forces and gravity, which is why ForceMovement adds gravity by
    // hand.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
    m_Rigidbody = body;
    m_FollowNavmeshAgent = true;
}

void EnemyController::FixedUpdate() {
    if (Engine::Animator* a = m_Animator.get()) {
        const PlayerInput* input = PlayerInput::Instance();
        // A missing input counts as no control. Speed 0 also stops the root motion, and with it
        // the walking pace.
        a->SetSpeed(input && input->HaveControl() ? 1.0f : 0.0f);
    }
    // The ray starts 0.4 units up and is 0.8 long, so ground down to 0.4 below the pivot counts.
    // Triggers do not.
    const Vector3 origin = transform().position() + Vector3::up() * 0.4f;
    m_Grounded = Engine::Physics::Raycast(origin, Vector3::down(), k_GroundedRayDistance,
                                          Engine::Physics::k_AllLayers,
                                          Engine::QueryTriggerInteraction::Ignore);
    if (m_UnderExternalForce)
        ForceMovement(Engine::Time::deltaTime());
}

void EnemyController::ForceMovement(float dt) {
    // The force is used as a velocity: 5.5 over a step of 0.02 seconds moves 0.11 units. Without
    // gravity it stays constant.
    if (m_ExternalForceAddGravity)
        m_ExternalForce += Engine::Physics::gravity() * dt;
    SweepMove(m_ExternalForce * dt);
    if (Engine::NavMeshAgent* agent = m_NavMeshAgent.get())
        agent->Warp(transform().position());
}

void EnemyController::SweepMove(Vector3 movement) {
    Engine::Rigidbody* body = m_Rigidbody.get();
    if (!body || movement.sqrMagnitude() <= 0)
        return;
    Engine::RaycastHit hit;
    // The sweep reaches as far as the squared length, as the kit has always done.
    if (!body->SweepTest(movement.normalized(), hit, movement.sqrMagnitude(),
                         Engine::QueryTriggerInteraction::Ignore))
        body->SetPosition(body->position() + movement);
}

void EnemyController::OnAnimatorMove() {
    Engine::Animator* a = m_Animator.get();
    if (!a || m_UnderExternalForce)
        return;
    const float dt = Engine::Time::deltaTime();
    Engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    if (m_FollowNavmeshAgent && agent) {
        // The agent takes the clip's pace, so the feet do not slide: 0.06 units in 0.02 seconds
        // gives speed 3. A zero step would divide by zero.
        if (dt > 0)
            agent->SetSpeed((a->deltaPosition() / dt).magnitude());
        transform().SetPosition(agent->nextPosition());
    } else {
        SweepMove(a->deltaPosition());
    }
    if (applyAnimationRotation)
        transform().SetRotation(a->deltaRotation() * transform().rotation());
}

void EnemyController::AddForce(Vector3 force, bool useGravity) {
    if (Engine::NavMeshAgent* agent = m_NavMeshAgent.get(); agent && agent->enabled()) {
        // The path is cleared while the agent is still enabled, since a disabled one cannot take
        // the call.
        agent->ResetPath();
        agent->SetEnabled(false);
    }
    // Replaces a force already at work; the two are not added.
    m_ExternalForce = force;
    m_UnderExternalForce = true;
    m_ExternalForceAddGravity = useGravity;
}

// Only the flag ends the push; externalForce() still returns the last value.
void EnemyController::ClearForce() {
    m_UnderExternalForce = false;
    if (Engine::NavMeshAgent* agent = m_NavMeshAgent.get())
        agent->SetEnabled(true);
}

void EnemyController::SetFollowNavmeshAgent(bool follow) {
    Engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    if (agent) {
        // Root motion may have carried the enemy off while the agent was disabled, so the agent is
        // warped to where the enemy stands now.
        if (follow && !m_FollowNavmeshAgent && !agent->enabled()) {
            agent->SetEnabled(true);
            agent->Warp(transform().position());
        } else if (!follow && m_FollowNavmeshAgent && agent->enabled()) {
            // Drops the old destination so that it is not resumed when following starts again.
            agent->ResetPath();
        }
        agent->SetEnabled(follow);
    }
    m_FollowNavmeshAgent = follow;
}

void EnemyController::SetForward(Vector3 forward) {
    if (forward.sqrMagnitude() < 1e-8f)
        return; // no direction: keep facing as before
    Quaternion target = Quaternion::LookRotation(forward);
    if (interpolateTurning) {
        const Engine::NavMeshAgent* agent = m_NavMeshAgent.get();
        // Limits the turn for each call: at 360 degrees per second and a 0.02 second step, 7.2
        // degrees. A wide turn therefore needs repeated calls.
        const float speed = agent ? agent->angularSpeed() : 360;
        target = Quaternion::RotateTowards(transform().rotation(), target,
                                           speed * Engine::Time::deltaTime());
    }
    transform().SetRotation(target);
}

bool EnemyController::SetTarget(Vector3 position) {
    Engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    return agent && agent->SetDestination(position);
}

} // namespace Adventure
