#include "packages/riding/HorseController.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Riding {

namespace {
// Below this the stick counts as centred.
constexpr float k_DeadZone = 0.01f;
// The share of the stamina value a winded horse recovers before it gallops again.
constexpr float k_WindedRecovery = 0.25f;
} // namespace

float HorseController::maxStamina() const {
    return staminaVar ? std::max(0.0f, staminaVar->value()) : k_DefaultStamina;
}

float HorseController::speedScale() const {
    return speedVar ? std::max(0.0f, speedVar->value()) : 1.0f;
}

bool HorseController::canGallop() const {
    HorseStats* holder = stats.get();
    const Stat* health = holder ? holder->GetStat("Health") : nullptr;
    return !health || health->value > 0;
}

void HorseController::Start() {
    m_Stamina = maxStamina();
}

void HorseController::Update() {
    const float dt = Engine::Time::deltaTime();
    const float move =
        acceptsInput ? std::clamp(Engine::Input::GetAxis(k_MoveAxis), -1.0f, 1.0f) : 0.0f;
    const float turn =
        acceptsInput ? std::clamp(Engine::Input::GetAxis(k_TurnAxis), -1.0f, 1.0f) : 0.0f;

    const bool moving = std::fabs(move) > k_DeadZone;
    const bool galloping = moving && move > 0 && Engine::Input::GetButton(k_GallopButton) &&
                           !m_Winded && m_Stamina > 0 && canGallop();
    const bool trotting = !galloping && move >= trotThreshold;
    m_Gait = galloping  ? Gait::Galloping
             : trotting ? Gait::Trotting
             : moving   ? Gait::Walking
                        : Gait::Standing;
    const float pace = galloping ? gallopSpeed : trotting ? trotSpeed : walkSpeed;
    m_Speed = moving ? move * pace * speedScale() : 0.0f;

    if (galloping)
        m_Stamina = std::max(0.0f, m_Stamina - staminaPerSecond * dt);
    else
        m_Stamina = std::min(maxStamina(), m_Stamina + staminaRecoveryPerSecond * dt);
    if (m_Stamina <= 0)
        m_Winded = true;
    else if (m_Winded && m_Stamina >= maxStamina() * k_WindedRecovery)
        m_Winded = false;

    Engine::Transform& t = transform();
    if (std::fabs(turn) > k_DeadZone)
        t.SetRotation(Engine::Quaternion::AngleAxis(turn * turnSpeed * dt, Engine::Vector3::up()) *
                      t.rotation());
    Travel(m_Speed * dt, dt);
    DriveAnimator();
}

void HorseController::Travel(float distance, float dt) {
    Engine::Transform& t = transform();
    auto* body = GetComponent<Engine::CharacterController>();
    if (!body || !body->enabled()) {
        if (distance != 0)
            t.SetPosition(t.position() + t.forward() * distance);
        return;
    }
    if (dt <= 0)
        return;
    m_FallSpeed += Engine::Physics::gravity().y * dt;
    Engine::Vector3 motion = t.forward() * distance;
    motion.y = 0;
    motion = motion + Engine::Vector3{0, m_FallSpeed * dt, 0};
    body->Move(motion);
    if (body->isGrounded())
        m_FallSpeed = 0;
}

void HorseController::DriveAnimator() {
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    if (!animator)
        return;
    animator->SetSpeed(animationSpeedVar ? std::max(0.0f, animationSpeedVar->value()) : 1.0f);
    if (!speedParameter.empty()) {
        const float scale = speedScale();
        animator->SetFloat(speedParameter, scale > 0 ? std::fabs(m_Speed) / scale : 0.0f);
    }
}

} // namespace Riding
