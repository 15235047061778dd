#pragma once
// The heroine: walks and runs relative to the camera, jumps and falls, fights with a four-hit
// staff combo that turns her toward the best enemy in front of her, plays her sounds, reacts
// to hits, dies, and respawns at the last checkpoint she touched.
//
// Every physics step (FixedUpdate) reads her animator's state, gates input by the "BlockInput"
// tag, equips the staff in combo states, computes speeds and the heading she wants, turns her,
// and plays sounds; the animator (updating in the physics step) then delivers its root motion
// to OnAnimatorMove, which moves the character controller.
//
// Contracts: at most one respawn routine runs; a Die while respawning does nothing; the staff's
// attack ends whenever the staff is put away.

#include "adventure/Damageable.h"
#include "adventure/MeleeWeapon.h"
#include "adventure/RandomAudioPlayer.h"
#include "adventure/camera/ThirdPersonCamera.h"
#include "adventure/player/PlayerInput.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RootMotionReceiver.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <vector>

namespace Adventure {

class Checkpoint;

class PlayerController : public Engine::Component,
                         public Engine::RootMotionReceiver,
                         public Message::IMessageReceiver {
public:
    static constexpr float k_AirborneTurnSpeedProportion = 5.4f;
    static constexpr float k_GroundedRayDistance = 1.0f;
    static constexpr float k_JumpAbortSpeed = 10.0f;
    static constexpr float k_MinEnemyDotCoeff = 0.2f;
    static constexpr float k_InverseOneEighty = 1.0f / 180.0f;
    static constexpr float k_StickingGravityProportion = 0.3f;
    static constexpr float k_GroundAcceleration = 20.0f;
    static constexpr float k_GroundDeceleration = 25.0f;

    float maxForwardSpeed = 8;
    float gravity = 20;
    float jumpSpeed = 10;
    float minTurnSpeed = 400;
    float maxTurnSpeed = 1200;
    float idleTimeout = 5;
    bool canAttack = false;
    Engine::Ref<CameraSettings> cameraSettings;
    Engine::Ref<MeleeWeapon> meleeWeapon;
    Engine::Ref<RandomAudioPlayer> footstepPlayer, hurtAudioPlayer, landingPlayer,
        emoteLandingPlayer, emoteDeathPlayer, emoteAttackPlayer, emoteJumpPlayer;

    static PlayerController* instance() { return s_Instance.get(); }
    bool respawning() const { return m_Respawning; }

    void SetCanAttack(bool can) { canAttack = can; }
    void MeleeAttackStart(int throwing = 0);
    void MeleeAttackEnd();
    void SetCheckpoint(Checkpoint* checkpoint);
    Checkpoint* currentCheckpoint() const { return m_CurrentCheckpoint.get(); }
    /// Starts the respawn routine unless one runs already.
    void Respawn();
    void RespawnFinished();
    void Die(const DamageMessage& data);
    void OnReceiveMessage(Message::MessageType type, Damageable& sender,
                          DamageMessage msg) override;

    // Read by tests and the heroine's look.
    float forwardSpeed() const { return m_ForwardSpeed; }
    float desiredForwardSpeed() const { return m_DesiredForwardSpeed; }
    float verticalSpeed() const { return m_VerticalSpeed; }
    bool isGrounded() const { return m_IsGrounded; }
    bool inCombo() const { return m_InCombo; }
    bool inAttack() const { return m_InAttack; }
    float angleDiff() const { return m_AngleDiff; }
    Engine::Quaternion targetRotation() const { return m_TargetRotation; }
    const Engine::Material* currentWalkingSurface() const { return m_CurrentWalkingSurface.get(); }
    bool respawnRoutineRunning() const { return m_RespawnRoutine.isRunning(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnAnimatorMove() override;

private:
    void CacheAnimatorState();
    void UpdateInputBlocking();
    bool IsWeaponEquiped() const;
    void EquipMeleeWeapon(bool equip, bool force = false);
    void CalculateForwardMovement(float dt);
    void CalculateVerticalMovement(float dt);
    void SetTargetRotation();
    bool IsOrientationUpdated() const;
    void UpdateOrientation(float dt);
    void PlayAudio();
    void TimeoutToIdle(float dt);
    bool IsMoveInput() const;
    float CameraOrbit() const;
    Engine::Routine RespawnRoutine();

    Engine::AnimatorStateInfo m_CurrentStateInfo, m_NextStateInfo;
    bool m_IsAnimatorTransitioning = false;
    Engine::AnimatorStateInfo m_PreviousCurrentStateInfo, m_PreviousNextStateInfo;
    bool m_PreviousIsAnimatorTransitioning = false;
    bool m_IsGrounded = true;
    bool m_PreviouslyGrounded = true;
    bool m_ReadyToJump = false;
    float m_DesiredForwardSpeed = 0;
    float m_ForwardSpeed = 0;
    float m_VerticalSpeed = 0;
    Engine::Ref<PlayerInput> m_Input;
    Engine::Ref<Engine::CharacterController> m_CharCtrl;
    Engine::Ref<Engine::Animator> m_Animator;
    std::shared_ptr<const Engine::Material> m_CurrentWalkingSurface;
    Engine::Quaternion m_TargetRotation;
    float m_AngleDiff = 0;
    std::array<Engine::Collider*, 8> m_OverlapResult{};
    bool m_InAttack = false;
    bool m_InCombo = false;
    Engine::Ref<Damageable> m_Damageable;
    std::vector<Engine::Ref<Engine::Renderer>> m_Renderers;
    Engine::Ref<Checkpoint> m_CurrentCheckpoint;
    bool m_Respawning = false;
    float m_IdleTimer = 0;
    Engine::RoutineHandle m_RespawnRoutine;
    static inline Engine::Ref<PlayerController> s_Instance;
};

} // namespace Adventure
