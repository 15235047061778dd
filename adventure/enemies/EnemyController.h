#pragma once
// Moves an enemy: along its navigation agent at the pace of its animation's root motion, by
// root motion alone (sweeping its body so it stops at walls), or by an external force
// (knock-back, a throw, a fall) with or without gravity. Enemies stand still (animator speed 0)
// while the heroine has no control.

#include "engine/animation/Animator.h"
#include "engine/animation/RootMotionReceiver.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Adventure {

class EnemyController : public Engine::Component, public Engine::RootMotionReceiver {
public:
    static constexpr float k_GroundedRayDistance = 0.8f;

    bool interpolateTurning = false;
    bool applyAnimationRotation = false;

    Engine::Animator* animator() const { return m_Animator.get(); }
    Engine::NavMeshAgent* navmeshAgent() const { return m_NavMeshAgent.get(); }
    Engine::Vector3 externalForce() const { return m_ExternalForce; }
    bool followNavmeshAgent() const { return m_FollowNavmeshAgent; }
    bool grounded() const { return m_Grounded; }
    bool underExternalForce() const { return m_UnderExternalForce; }

    void SetFollowNavmeshAgent(bool follow);
    void AddForce(Engine::Vector3 force, bool useGravity = true);
    void ClearForce();
    /// Turns to face along f (a zero f keeps the facing).
    void SetForward(Engine::Vector3 forward);
    bool SetTarget(Engine::Vector3 position);

protected:
    void OnEnable() override;
    void FixedUpdate() override;
    void OnAnimatorMove() override;

private:
    void ForceMovement(float dt);
    void SweepMove(Engine::Vector3 movement);

    Engine::Ref<Engine::NavMeshAgent> m_NavMeshAgent;
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    bool m_FollowNavmeshAgent = true;
    bool m_UnderExternalForce = false;
    bool m_ExternalForceAddGravity = true;
    Engine::Vector3 m_ExternalForce;
    bool m_Grounded = false;
};

} // namespace Adventure
