#include "packages/riding/HorseController.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Riding {

namespace {
// Below this the stick counts as centred.
constexpr float k_DeadZone = 0.01f;
// The share of the stamina value a winded horse recovers before it gallops again.
constexpr float k_WindedRecovery = 0.25f;
// A press waits this long at most for its obstacle's take-off point.
constexpr float k_PendingSeconds = 3;
// Gap between a refusing horse's chest and the obstacle.
constexpr float k_RefusalGap = 0.3f;
constexpr float k_FlightStepsPerSecond = 60;

Engine::Vector3 Flat(Engine::Vector3 v) {
    v.y = 0;
    const float length = v.magnitude();
    return length > 0 ? v * (1.0f / length) : Engine::Vector3{};
}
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

float HorseController::jumpStat() const {
    HorseStats* holder = stats.get();
    const Stat* jump = holder ? holder->GetStat(k_JumpStat) : nullptr;
    return jump ? std::max(0.0f, jump->value) : 1.0f;
}

JumpArc HorseController::ArcAt(float speed) const {
    return MakeJumpArc(speed, jumpStat(), jumpHeightPerSpeed, maxJumpHeight,
                       -Engine::Physics::gravity().y);
}

void HorseController::Start() {
    m_Stamina = maxStamina();
}

void HorseController::Update() {
    const float dt = Engine::Time::deltaTime();
    if (m_Airborne) {
        Fly(dt);
        DriveAnimator();
        return;
    }
    if (m_RefusalClock > 0)
        m_RefusalClock = std::max(0.0f, m_RefusalClock - dt);
    const float move = acceptsInput && !refusing()
                           ? std::clamp(Engine::Input::GetAxis(k_MoveAxis), -1.0f, 1.0f)
                           : 0.0f;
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

    if (acceptsInput && dt > 0 && Engine::Input::GetButtonDown(k_JumpButton) && !refusing() &&
        OnGround()) {
        if (ObstacleAhead().obstacle) {
            m_Pending = true;
            m_PendingClock = 0;
        } else {
            const JumpArc arc = ArcAt(std::fabs(m_Speed));
            const JumpRefusal why = Judge(arc, 0);
            if (why == JumpRefusal::None)
                TakeOff(arc, nullptr);
            else
                Refuse(why, false);
        }
    }
    if (!acceptsInput)
        m_Pending = false;
    if (m_Pending && dt > 0)
        ResolvePending(dt);
    if (m_Airborne) {
        Fly(dt);
    } else {
        if (refusing())
            m_Speed = 0;
        Travel(m_Speed * dt, dt);
    }
    DriveAnimator();
}

HorseController::Ahead HorseController::ObstacleAhead() const {
    const Engine::Transform& t = transform();
    const Engine::Vector3 forward = Flat(t.forward());
    if (forward.sqrMagnitude() == 0)
        return {};
    // An upright capsule swept ahead: it sees an obstacle on ground a little above or below the
    // horse's (the way to it rises or falls).
    const Engine::Vector3 middle = t.position() + Engine::Vector3{0, obstacleProbeHeight, 0};
    const Engine::Vector3 half{0, obstacleProbeSpan * 0.5f, 0};
    std::array<Engine::RaycastHit, 8> hits;
    const int count = Engine::Physics::CapsuleCastNonAlloc(
        middle - half, middle + half, obstacleProbeRadius, forward, hits, jumpReach, obstacleLayers,
        Engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const Engine::RaycastHit& hit = hits[static_cast<size_t>(i)];
        // What the probe starts in is what the horse stands on or in (its own capsule, a floor
        // that is not the ground's layer), not something ahead.
        if (!hit.collider || hit.distance <= 0 || &hit.collider->sceneObject() == &sceneObject())
            continue;
        // The first solid thing ahead decides: behind a wall there is nothing to jump.
        JumpObstacle* obstacle = hit.collider->GetComponentInParent<JumpObstacle>();
        if (!obstacle || !obstacle->enabled())
            return {};
        return {obstacle, hit.distance + obstacleProbeRadius};
    }
    return {};
}

bool HorseController::OnGround() const {
    auto* body = GetComponent<Engine::CharacterController>();
    return !body || !body->enabled() || body->isGrounded();
}

float HorseController::FeetOffset() const {
    auto* body = GetComponent<Engine::CharacterController>();
    if (!body || !body->enabled())
        return 0;
    return body->center().y - body->height() * 0.5f;
}

JumpRefusal HorseController::Judge(const JumpArc& arc, float rise) const {
    if (m_Gait != Gait::Trotting && m_Gait != Gait::Galloping)
        return JumpRefusal::TooSlow;
    if (m_Winded || m_Stamina < staminaPerJump || !canGallop())
        return JumpRefusal::TooTired;
    if (rise > 0 && arc.height < rise + clearance)
        return JumpRefusal::TooSlow;
    return JumpRefusal::None;
}

void HorseController::ResolvePending(float dt) {
    m_PendingClock += dt;
    const Ahead ahead = ObstacleAhead();
    if (!ahead.obstacle || m_PendingClock > k_PendingSeconds) {
        m_Pending = false; // turned away, or never came to it
        return;
    }
    const JumpArc arc = ArcAt(std::fabs(m_Speed));
    const float depth = std::max(0.0f, ahead.obstacle->depth);
    auto* body = GetComponent<Engine::CharacterController>();
    const float chest = body && body->enabled() ? body->radius() : 0.0f;
    const float refusalPoint = chest + k_RefusalGap;
    // The point from which the top of the arc comes over the obstacle's middle.
    const float takeOff = std::max(arc.length * 0.5f - depth * 0.5f, refusalPoint);
    const float left = ahead.distance - std::max(0.0f, m_Speed) * dt;
    if (left > takeOff || !OnGround())
        return; // not there yet, or off the ground over a bump: decided from the ground
    const float rise = ahead.obstacle->topY() - (transform().position().y + FeetOffset());
    const JumpRefusal why = Judge(arc, std::max(rise, 0.0f));
    if (why == JumpRefusal::None) {
        m_Pending = false;
        TakeOff(arc, ahead.obstacle);
    } else if (left <= refusalPoint) {
        // A horse that will not jump runs up to the obstacle and stops dead in front of it.
        m_Pending = false;
        Refuse(why, true);
    }
}

void HorseController::TakeOff(const JumpArc& arc, JumpObstacle* over) {
    m_Stamina = std::max(0.0f, m_Stamina - staminaPerJump);
    m_Airborne = true;
    m_Arc = arc;
    m_AirClock = 0;
    m_AirDirection = Flat(transform().forward());
    m_TakeOffPoint = transform().position();
    m_Over = over;
    m_OverPoint = over ? over->transform().position() : Engine::Vector3{};
    m_OverDepth = over ? std::max(0.0f, over->depth) : 0.0f;
    m_FallSpeed = 0;
    ++m_Jumps;
}

void HorseController::Refuse(JumpRefusal why, bool atObstacle) {
    m_LastRefusal = why;
    ++m_Refusals;
    if (atObstacle) {
        m_RefusalClock = refusalSeconds;
        m_Speed = 0;
    }
}

void HorseController::Fly(float dt) {
    if (dt <= 0)
        return;
    Engine::Transform& t = transform();
    auto* body = GetComponent<Engine::CharacterController>();
    if (body && body->enabled()) {
        // In steps of at most a 60th of a second, so a slow frame sweeps the same arc as fast
        // ones do (one long sideways slide would meet a fence's top that the arc passes over).
        const int steps = std::max(1, static_cast<int>(std::ceil(dt * k_FlightStepsPerSecond)));
        const float step = dt / static_cast<float>(steps);
        const float apex = m_Arc.gravity > 0 ? m_Arc.lift / m_Arc.gravity : 0.0f;
        for (int i = 0; i < steps; ++i) {
            const float before = m_Arc.HeightAt(m_AirClock);
            m_AirClock += step;
            Engine::Vector3 motion = m_AirDirection * (m_Arc.speed * step);
            motion.y = m_Arc.HeightAt(m_AirClock) - before;
            body->Move(motion);
            // Rising, the capsule may brush the ground it left; it lands on the way down.
            if (body->isGrounded() && m_AirClock >= apex) {
                Land();
                return;
            }
        }
        return;
    }
    const float before = m_Arc.HeightAt(m_AirClock);
    m_AirClock += dt;
    Engine::Vector3 p = t.position() + m_AirDirection * (m_Arc.speed * dt);
    p.y += m_Arc.HeightAt(m_AirClock) - before;
    const bool down = m_AirClock >= m_Arc.airTime;
    if (down)
        p.y = m_TakeOffPoint.y; // a flat ground without a capsule
    t.SetPosition(p);
    if (down)
        Land();
}

void HorseController::Land() {
    m_Airborne = false;
    m_FallSpeed = 0;
    if (m_Over) {
        const Engine::Vector3 past = transform().position() - m_OverPoint;
        if (past.x * m_AirDirection.x + past.z * m_AirDirection.z > m_OverDepth * 0.5f)
            ++m_Cleared;
    }
    m_Over.Reset();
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
    if (!jumpParameter.empty())
        animator->SetBool(jumpParameter, m_Airborne);
}

} // namespace Riding
