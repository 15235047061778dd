/*
 * Drives the heroine from player input and animator state. FixedUpdate caches the animator's
 * state, turns input into speeds and a facing, and feeds them back as animator parameters;
 * OnAnimatorMove moves the body with those speeds and refreshes m_IsGrounded for the steps that
 * follow. Combo states decide whether the weapon is out, and animation events open and close the
 * attack window within them. Death passes through Die, Respawn, RespawnRoutine and
 * RespawnFinished, with m_Respawning set by the first and cleared by the last.
 */
#include "adventure/player/PlayerController.h"

#include "adventure/SceneLinkedSMB.h"
#include "adventure/ScreenFader.h"
#include "adventure/player/Checkpoint.h"
#include "adventure/player/RespawnEffect.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Adventure {

using Engine::Quaternion;
using Engine::Vector3;
namespace Mathf = Engine::Mathf;

namespace {
constexpr int k_HashAirborneVerticalSpeed = Engine::StringToHash("AirborneVerticalSpeed");
constexpr int k_HashForwardSpeed = Engine::StringToHash("ForwardSpeed");
constexpr int k_HashAngleDeltaRad = Engine::StringToHash("AngleDeltaRad");
constexpr int k_HashTimeoutToIdle = Engine::StringToHash("TimeoutToIdle");
constexpr int k_HashGrounded = Engine::StringToHash("Grounded");
constexpr int k_HashInputDetected = Engine::StringToHash("InputDetected");
constexpr int k_HashMeleeAttack = Engine::StringToHash("MeleeAttack");
constexpr int k_HashHurt = Engine::StringToHash("Hurt");
constexpr int k_HashDeath = Engine::StringToHash("Death");
constexpr int k_HashRespawn = Engine::StringToHash("Respawn");
constexpr int k_HashHurtFromX = Engine::StringToHash("HurtFromX");
constexpr int k_HashHurtFromY = Engine::StringToHash("HurtFromY");
constexpr int k_HashStateTime = Engine::StringToHash("StateTime");
constexpr int k_HashFootFall = Engine::StringToHash("FootFall");
constexpr int k_HashLocomotion = Engine::StringToHash("Locomotion");
constexpr int k_HashAirborne = Engine::StringToHash("Airborne");
constexpr int k_HashLanding = Engine::StringToHash("Landing");
// The string is what has to match the animator's state name, not the constant's own name.
constexpr int k_HashEllenCombo1 = Engine::StringToHash("MiraCombo1");
constexpr int k_HashEllenCombo2 = Engine::StringToHash("MiraCombo2");
constexpr int k_HashEllenCombo3 = Engine::StringToHash("MiraCombo3");
constexpr int k_HashEllenCombo4 = Engine::StringToHash("MiraCombo4");
constexpr int k_HashEllenDeath = Engine::StringToHash("MiraDeath");
constexpr int k_HashBlockInput = Engine::StringToHash("BlockInput");

bool IsCombo(int hash) {
    return hash == k_HashEllenCombo1 || hash == k_HashEllenCombo2 || hash == k_HashEllenCombo3 ||
           hash == k_HashEllenCombo4;
}

// Angle about the up axis, ignoring y: (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0, 0) gives
// -90.
float Heading(Vector3 v) {
    return std::atan2(v.x, v.z) * Mathf::Rad2Deg;
}
} // namespace

void PlayerController::OnCreate() {
    m_Input = GetComponent<PlayerInput>();
    m_Animator = GetComponent<Engine::Animator>();
    m_CharCtrl = GetComponent<Engine::CharacterController>();
    if (MeleeWeapon* weapon = meleeWeapon.get())
        weapon->SetOwner(sceneObject());
    s_Instance = this;
    if (Engine::Animator* animator = m_Animator.get()) {
        // The handlers capture a Ref and test it at each event, instead of relying on a bare this.
        const Engine::Ref<PlayerController> self(this);
        animator->AddEventHandler(*this, "MeleeAttackStart",
                                  [self](const Engine::AnimationEvent& e) {
                                      if (PlayerController* c = self.get())
                                          c->MeleeAttackStart(e.intParameter);
                                  });
        animator->AddEventHandler(*this, "MeleeAttackEnd", [self](const Engine::AnimationEvent&) {
            if (PlayerController* c = self.get())
                c->MeleeAttackEnd();
        });
        animator->AddEventHandler(*this, "RespawnFinished", [self](const Engine::AnimationEvent&) {
            if (PlayerController* c = self.get())
                c->RespawnFinished();
        });
    }
}

void PlayerController::OnDestroy() {
    // A controller created later has already replaced the instance, and its entry must survive
    // this one's destruction.
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void PlayerController::OnEnable() {
    if (Engine::Animator* animator = m_Animator.get())
        SceneLinkedSMB<PlayerController>::Initialise(*animator, *this);
    m_Damageable = GetComponent<Damageable>();
    if (Damageable* d = m_Damageable.get()) {
        d->AddReceiver(*this);
        // She starts out invulnerable; RespawnFinished lifts this, called by an animation event or
        // by MiraSetTargetableSMB.
        d->isInvulnerable = true;
    }
    // Forced, because with m_InCombo already false the call would return early and leave the
    // weapon's object as active as it was.
    EquipMeleeWeapon(false, true);
    m_Renderers.clear();
    std::vector<Engine::Renderer*> renderers;
    sceneObject().GetComponentsInChildren(renderers, true);
    for (Engine::Renderer* r : renderers)
        m_Renderers.emplace_back(r);
}

void PlayerController::OnDisable() {
    if (Damageable* d = m_Damageable.get())
        d->RemoveReceiver(*this);
    for (const auto& r : m_Renderers)
        if (Engine::Renderer* renderer = r.get())
            renderer->SetEnabled(true);
}

// The order matters: input blocking and the weapon read the freshly cached state,
// UpdateOrientation needs the desired speed and target rotation computed before it, and
// m_PreviouslyGrounded is saved last because PlayAudio compares it with m_IsGrounded to notice
// jumps and landings.
void PlayerController::FixedUpdate() {
    Engine::Animator* animator = m_Animator.get();
    PlayerInput* input = m_Input.get();
    if (!animator || !input)
        return;
    const float dt = Engine::Time::deltaTime();
    CacheAnimatorState();
    UpdateInputBlocking();
    EquipMeleeWeapon(IsWeaponEquiped());

    const float t = m_CurrentStateInfo.normalizedTime;
    // Keeps only the fraction of the current loop: a normalizedTime of 2.25 gives 0.25.
    animator->SetFloat(k_HashStateTime, Mathf::Clamp01(t - std::floor(t)));
    // Clearing the trigger first means an attack press that the animator has not used by the next
    // step is dropped, not queued.
    animator->ResetTrigger(k_HashMeleeAttack);
    if (input->Attack() && canAttack)
        animator->SetTrigger(k_HashMeleeAttack);

    CalculateForwardMovement(dt);
    CalculateVerticalMovement(dt);
    SetTargetRotation();
    if (IsOrientationUpdated() && IsMoveInput())
        UpdateOrientation(dt);
    PlayAudio();
    TimeoutToIdle(dt);
    m_PreviouslyGrounded = m_IsGrounded;
}

void PlayerController::CacheAnimatorState() {
    m_PreviousCurrentStateInfo = m_CurrentStateInfo;
    m_PreviousNextStateInfo = m_NextStateInfo;
    m_PreviousIsAnimatorTransitioning = m_IsAnimatorTransitioning;
    m_CurrentStateInfo = m_Animator->GetCurrentAnimatorStateInfo(0);
    m_NextStateInfo = m_Animator->GetNextAnimatorStateInfo(0);
    m_IsAnimatorTransitioning = m_Animator->IsInTransition(0);
}

// Input is blocked while a tagged state is current and not being left, or while one is being
// entered, so control returns as soon as the blend out of it begins.
void PlayerController::UpdateInputBlocking() {
    const bool inputBlocked =
        (m_CurrentStateInfo.tagHash == k_HashBlockInput && !m_IsAnimatorTransitioning) ||
        m_NextStateInfo.tagHash == k_HashBlockInput;
    m_Input->playerControllerInputBlocked = inputBlocked;
}

// Testing the next state as well brings the weapon out when the blend into a combo starts; testing
// the current one keeps it out until the blend away has ended.
bool PlayerController::IsWeaponEquiped() const {
    return IsCombo(m_CurrentStateInfo.shortNameHash) || IsCombo(m_NextStateInfo.shortNameHash);
}

void PlayerController::EquipMeleeWeapon(bool equip, bool force) {
    // Only on a change: the attack window opened by an animation event survives the steps of
    // the swing (auto-aim reads it), and an interrupted combo never keeps sweeping.
    if (!force && equip == m_InCombo)
        return;
    if (MeleeWeapon* weapon = meleeWeapon.get()) {
        if (!equip)
            weapon->EndAttack();
        weapon->sceneObject().SetActive(equip);
    }
    m_InAttack = false;
    m_InCombo = equip;
    // An attack trigger left over from the combo would otherwise start a new one. FixedUpdate
    // equips before it reads the attack button, so a fresh press in the same step is kept.
    if (!equip)
        if (Engine::Animator* animator = m_Animator.get())
            animator->ResetTrigger(k_HashMeleeAttack);
}

bool PlayerController::IsMoveInput() const {
    return !Mathf::Approximately(m_Input->MoveInput().sqrMagnitude(), 0);
}

void PlayerController::CalculateForwardMovement(float dt) {
    Engine::Vector2 moveInput = m_Input->MoveInput();
    // Only overlong input is shortened: a diagonal (1, 1) has squared length 2 and becomes length
    // 1, while a half push of 0.5 still asks for half of maxForwardSpeed.
    if (moveInput.sqrMagnitude() > 1)
        moveInput = moveInput.normalized();
    m_DesiredForwardSpeed = moveInput.magnitude() * maxForwardSpeed;
    const float acceleration = IsMoveInput() ? k_GroundAcceleration : k_GroundDeceleration;
    // The speed changes by at most acceleration * dt per step and stops at the desired value
    // without overshooting.
    m_ForwardSpeed = Mathf::MoveTowards(m_ForwardSpeed, m_DesiredForwardSpeed, acceleration * dt);
    m_Animator->SetFloat(k_HashForwardSpeed, m_ForwardSpeed);
}

void PlayerController::CalculateVerticalMovement(float dt) {
    const bool jump = m_Input->JumpInput();
    // The button has to be seen released on the ground before the next jump, so holding it down
    // does not make her bounce.
    if (!jump && m_IsGrounded)
        m_ReadyToJump = true;
    if (m_IsGrounded) {
        // On the ground a fixed downward speed replaces the falling speed built up in the air,
        // keeping her pressed to the ground so that the next Move still finds it. A jump overrides
        // it below, and none starts during a combo.
        m_VerticalSpeed = -gravity * k_StickingGravityProportion;
        if (jump && m_ReadyToJump && !m_InCombo) {
            m_VerticalSpeed = jumpSpeed;
            m_IsGrounded = false;
            m_ReadyToJump = false;
        }
        return;
    }
    if (!jump && m_VerticalSpeed > 0)
        m_VerticalSpeed -= k_JumpAbortSpeed * dt; // the jump is cut short
    if (Mathf::Approximately(m_VerticalSpeed, 0))
        m_VerticalSpeed = 0;
    // Gravity applies from the step after take-off, since the grounded branch returns first.
    // Releasing jump while rising adds k_JumpAbortSpeed on top of it, which gives lower jumps for
    // short presses.
    m_VerticalSpeed -= gravity * dt;
}

// Without settings or a current rig the orbit is 0, so the stick is then read relative to world
// forward.
float PlayerController::CameraOrbit() const {
    const CameraSettings* settings = cameraSettings.get();
    const ThirdPersonCamera* rig = settings ? settings->Current() : nullptr;
    return rig ? rig->horizontalOrbit : 0;
}

// Turns the stick into a facing relative to the camera: the stick's angle is added to the camera's
// orbit, so an orbit of 90 with the stick pushed right (another 90) gives a heading of 180. During
// the attack window an enemy ahead can override the facing.
void PlayerController::SetTargetRotation() {
    const Engine::Vector2 moveInput = m_Input->MoveInput();
    Vector3 localMovementDirection{moveInput.x, 0, moveInput.y};
    localMovementDirection = localMovementDirection.magnitude() > 1e-5f
                                 ? localMovementDirection.normalized()
                                 : Vector3::zero();

    Vector3 forward = Quaternion::Euler(0, CameraOrbit(), 0) * Vector3::forward();
    forward.y = 0;
    forward = forward.normalized();

    Quaternion targetRotation;
    // For exactly opposite vectors FromToRotation has no unique axis and could tip her over, so
    // straight back is handled by turning the camera's forward around.
    if (Mathf::Approximately(Vector3::Dot(localMovementDirection, Vector3::forward()), -1)) {
        targetRotation = Quaternion::LookRotation(-forward);
    } else {
        const Quaternion cameraToInputOffset =
            Quaternion::FromToRotation(Vector3::forward(), localMovementDirection);
        targetRotation = Quaternion::LookRotation(cameraToInputOffset * forward);
    }
    Vector3 resultingForward = targetRotation * Vector3::forward();

    if (m_InAttack) {
        // Auto-aim: the enemy most in front of her, within the box ahead.
        const Engine::Transform& t = transform();
        const Vector3 centre = t.position() + t.forward() * 2 + t.up();
        const int count =
            Engine::Physics::OverlapBoxNonAlloc(centre, {3, 1, 2}, m_OverlapResult, targetRotation,
                                                int32_t(Engine::LayerMask::GetMask({"Enemy"})));
        // Starting at 0 with a strict comparison ignores enemies at her side or behind whatever
        // k_MinEnemyDotCoeff is, and on a tie keeps the first found. Directions are flattened, so
        // an enemy's height does not count.
        float closestDot = 0;
        Vector3 closestForward;
        int closest = -1;
        for (int i = 0; i < count; ++i) {
            Vector3 toEnemy = m_OverlapResult[i]->transform().position() - t.position();
            toEnemy.y = 0;
            toEnemy = toEnemy.normalized();
            const float d = Vector3::Dot(resultingForward, toEnemy);
            if (d > k_MinEnemyDotCoeff && d > closestDot) {
                closestForward = toEnemy;
                closestDot = d;
                closest = i;
            }
        }
        if (closest >= 0) {
            resultingForward = closestForward;
            // The turn is made here at once, because during a swing's attack window the combo
            // clause of IsOrientationUpdated is false and UpdateOrientation would not make it.
            transform().SetRotation(Quaternion::LookRotation(resultingForward));
        }
    }

    // Signed shortest turn, measured after any auto-aim snap: from heading 170 to -170 it is 20,
    // not -340.
    m_AngleDiff = Mathf::DeltaAngle(Heading(transform().forward()), Heading(resultingForward));
    m_TargetRotation = targetRotation;
}

// Says when the stick may turn her: in locomotion, airborne or landing states, whether current and
// not being left or just being entered, and in a combo outside the attack window, so that she can
// re-aim between swings.
bool PlayerController::IsOrientationUpdated() const {
    auto in = [this](int hash) {
        return (m_CurrentStateInfo.shortNameHash == hash && !m_IsAnimatorTransitioning) ||
               m_NextStateInfo.shortNameHash == hash;
    };
    return in(k_HashLocomotion) || in(k_HashAirborne) || in(k_HashLanding) ||
           (m_InCombo && !m_InAttack);
}

void PlayerController::UpdateOrientation(float dt) {
    m_Animator->SetFloat(k_HashAngleDeltaRad, m_AngleDiff * Mathf::Deg2Rad);
    const Engine::Vector2 moveInput = m_Input->MoveInput();
    const Vector3 localInput{moveInput.x, 0, moveInput.y};
    // No speed wanted: standing, so the fastest turn (and never 0/0).
    const float ratio =
        m_DesiredForwardSpeed > 0 ? Mathf::Clamp01(m_ForwardSpeed / m_DesiredForwardSpeed) : 0;
    // The faster she runs relative to the desired speed, the slower she turns: a speed of 2 with 8
    // desired gives a ratio of 0.25, a quarter of the way from maxTurnSpeed to minTurnSpeed.
    float turnSpeed = Mathf::Lerp(maxTurnSpeed, minTurnSpeed, ratio);
    if (!m_IsGrounded)
        turnSpeed *= Vector3::Angle(transform().forward(), localInput) * k_InverseOneEighty *
                     k_AirborneTurnSpeedProportion;
    const Quaternion current = transform().rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. When the two
    // almost coincide the target is taken as it is; otherwise the turn is limited to turnSpeed *
    // dt.
    m_TargetRotation = std::fabs(Quaternion::Dot(current, m_TargetRotation)) > 0.999999f
                           ? m_TargetRotation
                           : Quaternion::RotateTowards(current, m_TargetRotation, turnSpeed * dt);
    transform().SetRotation(m_TargetRotation);
}

// On the ground the animation's own displacement carries her; in the air m_ForwardSpeed along her
// facing does. The vertical part comes from m_VerticalSpeed in both cases, and Move is called once
// with the sum.
void PlayerController::OnAnimatorMove() {
    Engine::Animator* animator = m_Animator.get();
    Engine::CharacterController* body = m_CharCtrl.get();
    if (!animator || !body)
        return;
    const float dt = Engine::Time::deltaTime();
    Vector3 movement;
    if (m_IsGrounded) {
        Engine::RaycastHit hit;
        // The origin is raised by half the ray's length, so the ray reaches equally far above and
        // below her position and does not start level with the ground.
        const Vector3 origin =
            transform().position() + Vector3::up() * k_GroundedRayDistance * 0.5f;
        movement = animator->deltaPosition();
        if (Engine::Physics::Raycast(origin, Vector3::down(), hit, k_GroundedRayDistance,
                                     Engine::Physics::k_AllLayers,
                                     Engine::QueryTriggerInteraction::Ignore)) {
            // Projecting onto the slope makes her follow it instead of pushing into it or leaving
            // it; a zero normal defines no plane, so movement then stays unchanged.
            if (hit.normal.sqrMagnitude() >= Mathf::Epsilon)
                movement = Vector3::ProjectOnPlane(movement, hit.normal);
            const Engine::Renderer* ground =
                hit.collider ? hit.collider->GetComponentInChildren<Engine::Renderer>() : nullptr;
            // PlayAudio picks clips by this material. It becomes null when nothing suitable is
            // hit, but keeps its last value while she is airborne.
            m_CurrentWalkingSurface = ground ? ground->sharedMaterial() : nullptr;
        } else {
            m_CurrentWalkingSurface = nullptr;
        }
    } else {
        movement = transform().forward() * (m_ForwardSpeed * dt);
    }
    transform().SetRotation(transform().rotation() * animator->deltaRotation());
    movement += Vector3::up() * (m_VerticalSpeed * dt);
    body->Move(movement);
    m_IsGrounded = body->isGrounded();
    if (!m_IsGrounded)
        animator->SetFloat(k_HashAirborneVerticalSpeed, m_VerticalSpeed);
    animator->SetBool(k_HashGrounded, m_IsGrounded);
}

void PlayerController::PlayAudio() {
    const int bank = m_ForwardSpeed < 4 ? 0 : 1;
    const Engine::Material* surface = m_CurrentWalkingSurface.get();
    if (RandomAudioPlayer* steps = footstepPlayer.get()) {
        const float footfall = m_Animator->GetFloat(k_HashFootFall);
        // Two flags give one clip per footfall: with a curve of 0.5, 0.6, 0 the first step plays
        // and clears canPlay, the second clears playing, and the third sets canPlay again for the
        // next foot.
        if (footfall > 0.01f && !steps->playing && steps->canPlay) {
            steps->playing = true;
            steps->canPlay = false;
            steps->PlayRandomClip(surface, bank);
        } else if (steps->playing) {
            steps->playing = false;
        } else if (footfall < 0.01f && !steps->canPlay) {
            steps->canPlay = true;
        }
    }
    if (m_IsGrounded && !m_PreviouslyGrounded) {
        if (RandomAudioPlayer* landing = landingPlayer.get())
            landing->PlayRandomClip(surface, bank);
        if (RandomAudioPlayer* voice = emoteLandingPlayer.get())
            voice->PlayRandomClip();
    }
    // The upward speed tells a jump from walking off a ledge, which stays silent.
    if (!m_IsGrounded && m_PreviouslyGrounded && m_VerticalSpeed > 0)
        if (RandomAudioPlayer* voice = emoteJumpPlayer.get())
            voice->PlayRandomClip();

    const int now = m_CurrentStateInfo.shortNameHash;
    const int before = m_PreviousCurrentStateInfo.shortNameHash;
    if (now == k_HashHurt && before != k_HashHurt)
        if (RandomAudioPlayer* hurt = hurtAudioPlayer.get())
            hurt->PlayRandomClip();
    if (now == k_HashEllenDeath && before != k_HashEllenDeath)
        if (RandomAudioPlayer* voice = emoteDeathPlayer.get())
            voice->PlayRandomClip();
    // Comparing with the previous state gives one shout per combo stage, since moving from one
    // combo state to another also counts as a change.
    if (IsCombo(now) && now != before)
        if (RandomAudioPlayer* voice = emoteAttackPlayer.get())
            voice->PlayRandomClip();
}

void PlayerController::TimeoutToIdle(float dt) {
    const bool inputDetected = IsMoveInput() || m_Input->Attack() || m_Input->JumpInput();
    if (m_IsGrounded && !inputDetected) {
        // The timer returns to 0 when it fires, so the trigger is set again after each further
        // idleTimeout of stillness. Input or leaving the ground restarts the count and withdraws a
        // trigger not yet used.
        m_IdleTimer += dt;
        if (m_IdleTimer >= idleTimeout) {
            m_IdleTimer = 0;
            m_Animator->SetTrigger(k_HashTimeoutToIdle);
        }
    } else {
        m_IdleTimer = 0;
        m_Animator->ResetTrigger(k_HashTimeoutToIdle);
    }
    m_Animator->SetBool(k_HashInputDetected, inputDetected);
}

void PlayerController::MeleeAttackStart(int throwing) {
    if (MeleeWeapon* weapon = meleeWeapon.get())
        weapon->BeginAttack(throwing != 0);
    m_InAttack = true;
}

void PlayerController::MeleeAttackEnd() {
    if (MeleeWeapon* weapon = meleeWeapon.get())
        weapon->EndAttack();
    m_InAttack = false;
}

void PlayerController::SetCheckpoint(Checkpoint* checkpoint) {
    if (checkpoint)
        m_CurrentCheckpoint = checkpoint;
}

void PlayerController::OnReceiveMessage(Message::MessageType type, Damageable&, DamageMessage msg) {
    switch (type) {
    case Message::MessageType::DAMAGED: {
        Engine::Animator* animator = m_Animator.get();
        if (!animator)
            return;
        animator->SetTrigger(k_HashHurt);
        Vector3 toSource = msg.damageSource - transform().position();
        toSource.y = 0;
        // Brings the direction of the hit into her own axes, flattened but not normalised: a
        // source 2 units to her right gives HurtFromX 2 and HurtFromY 0.
        const Vector3 local = transform().InverseTransformDirection(toSource);
        animator->SetFloat(k_HashHurtFromX, local.x);
        animator->SetFloat(k_HashHurtFromY, local.z);
        CameraShake::ShakeAll(CameraShake::k_PlayerHitShakeAmount,
                              CameraShake::k_PlayerHitShakeTime);
        if (RandomAudioPlayer* hurt = hurtAudioPlayer.get())
            hurt->PlayRandomClip();
        break;
    }
    case Message::MessageType::DEAD:
        Die(msg);
        break;
    case Message::MessageType::RESPAWN:
        break;
    }
}

// Reached both from the DEAD message and directly from a DeathVolume, so it sets invulnerability
// itself and does not look at her health. Stopping both speeds keeps her from gliding on while
// dying.
void PlayerController::Die(const DamageMessage&) {
    if (m_Respawning)
        return; // already dying: a second death would fire again after the respawn
    if (Engine::Animator* animator = m_Animator.get())
        animator->SetTrigger(k_HashDeath);
    m_ForwardSpeed = 0;
    m_VerticalSpeed = 0;
    m_Respawning = true;
    if (Damageable* d = m_Damageable.get())
        d->isInvulnerable = true;
}

void PlayerController::Respawn() {
    // Entering the respawn state again while the routine runs must not start a second fade and
    // move.
    if (m_RespawnRoutine.isRunning())
        return;
    m_RespawnRoutine = StartRoutine(RespawnRoutine());
}

void PlayerController::RespawnFinished() {
    m_Respawning = false;
    if (Damageable* d = m_Damageable.get())
        d->isInvulnerable = false;
}

Engine::Routine PlayerController::RespawnRoutine() {
    // These are the copies cached by FixedUpdate. Waiting for the transition lets the death
    // animation reach its blend out before the screen goes dark.
    while (!(m_CurrentStateInfo.shortNameHash == k_HashEllenDeath && m_IsAnimatorTransitioning))
        co_await Engine::NextFrame{};
    co_await ScreenFader::FadeSceneOut(ScreenFader::FadeType::Black);
    while (ScreenFader::IsFading())
        co_await Engine::NextFrame{};

    // She is moved only after the fade out is complete, so the jump to the checkpoint is not seen.
    // The effect is enabled before the move but started after it, when she already stands at the
    // new place.
    RespawnEffect* spawn = sceneObject().GetComponentInChildren<RespawnEffect>(true);
    if (spawn)
        spawn->SetEnabled(true);
    if (Checkpoint* checkpoint = m_CurrentCheckpoint.get()) {
        transform().SetPositionAndRotation(checkpoint->transform().position(),
                                           checkpoint->transform().rotation());
        Engine::Log::Info("[ADVENTURE] " + sceneObject().name + " respawns at " +
                          checkpoint->sceneObject().name);
    } else {
        // With no checkpoint the respawn still goes on, and she rises where she died.
        Engine::Log::Error("There is no Checkpoint set, there should always be a checkpoint "
                           "set. Did you add a checkpoint at the spawn?");
    }
    if (Engine::Animator* animator = m_Animator.get())
        animator->SetTrigger(k_HashRespawn);
    if (spawn)
        spawn->StartEffect();

    co_await ScreenFader::FadeSceneIn();
    // Damage is reset only after the fade in has been awaited; m_Respawning and invulnerability
    // are left to RespawnFinished.
    if (Damageable* d = m_Damageable.get())
        d->ResetDamage();
}

} // namespace Adventure
