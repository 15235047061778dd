/*
 * Launches and steers projectiles by writing velocity and rotation to their Rigidbody. The public
 * firing methods place the projectile, then hand a velocity to the virtual Fire, where each
 * derived class adds its own checks or setup before or after the base launch. Once fired, Update
 * takes over: the plain kind accelerates along its facing, the homing kind turns to its target
 * first, and the wobbling kind passes through timed states before homing. A homing target must be
 * set before firing, or the shot is aborted.
 */
#include "battle/projectiles/LinearProjectile.h"

#include "battle/projectiles/Ballistics.h"

#include "core/Poolable.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <cmath>

namespace ActionGameFramework::Projectiles {

using Engine::Quaternion;
using Engine::Vector3;
namespace Ballistics = Helpers::Ballistics;

void LinearProjectile::OnCreate() {
    m_Rigidbody = GetComponent<Engine::Rigidbody>();
}

// Moves the transform and the body together, so the two agree before a launch velocity is applied.
void LinearProjectile::Place(Vector3 startPoint) {
    transform().SetPosition(startPoint);
    if (Engine::Rigidbody* body = m_Rigidbody.get())
        body->SetPosition(startPoint);
}

void LinearProjectile::FireAtPoint(Vector3 startPoint, Vector3 targetPoint) {
    // Placing comes before Fire because Fire raises the fired event, and listeners such as
    // ProjectileEffect read the position at that moment.
    Place(startPoint);
    Fire(Ballistics::CalculateLinearFireVector(startPoint, targetPoint, startSpeed));
}

void LinearProjectile::FireInDirection(Vector3 startPoint, Vector3 fireVector) {
    Place(startPoint);
    // A speed near zero is replaced in the field itself, so later shots use 0.001 too. The length
    // of fireVector has no effect on the speed.
    if (std::fabs(startSpeed) < Engine::Mathf::Epsilon)
        startSpeed = 0.001f;
    Fire(Ballistics::Normalised(fireVector) * startSpeed);
}

void LinearProjectile::FireAtVelocity(Vector3 startPoint, Vector3 fireVelocity) {
    Place(startPoint);
    // Keeps the launch speed in step with the given velocity; GetHeading falls back on it when
    // there is no body.
    startSpeed = fireVelocity.magnitude();
    Fire(fireVelocity);
}

bool LinearProjectile::Fire(Vector3 firingVector) {
    // The check comes before any state changes, so an aborted shot neither sets m_Fired nor raises
    // the event.
    if (!Ballistics::IsFinite(firingVector)) {
        Engine::Log::Error("[PROJECTILE] Launch vector is not finite. Aborting fire.");
        Core::Utilities::Poolable::TryPool(sceneObject());
        return false;
    }
    m_Fired = true;
    SetFlight(firingVector);
    // Raised last, so listeners find the projectile already turned and moving.
    m_FiredEvent.Raise();
    return true;
}

void LinearProjectile::SetFlight(Vector3 v) {
    // A zero vector has no direction to look along, so the present rotation stays while the
    // velocity still becomes zero.
    if (v.sqrMagnitude() > 0)
        transform().SetRotation(Quaternion::LookRotation(v));
    if (Engine::Rigidbody* body = m_Rigidbody.get()) {
        body->SetRotation(transform().rotation());
        body->SetVelocity(v);
    }
}

void LinearProjectile::Accelerate() {
    Engine::Rigidbody* body = m_Rigidbody.get();
    if (!body || std::fabs(acceleration) < Engine::Mathf::Epsilon)
        return;
    // Pushes along the facing, not along the velocity, so callers that steer must set the rotation
    // first. An acceleration of 10 over a 0.02 second frame adds 0.2.
    body->SetVelocity(body->velocity() +
                      transform().forward() * (acceleration * Engine::Time::deltaTime()));
}

void LinearProjectile::Update() {
    if (m_Fired)
        Accelerate();
}

void HomingLinearProjectile::SetHomingTarget(Health::Targetable* target) {
    m_HomingTarget = target;
    // Stores the removal count as the mark of this life: if it was 3 here and the target is
    // removed once, homingTarget() sees 4 and returns null, even though the object still exists
    // for reuse.
    m_TargetRemovals = target ? target->removals() : 0;
}

Health::Targetable* HomingLinearProjectile::homingTarget() const {
    Health::Targetable* target = m_HomingTarget.get();
    return target && target->removals() == m_TargetRemovals ? target : nullptr;
}

void HomingLinearProjectile::FixedUpdate() {
    if (Health::Targetable* target = homingTarget())
        m_TargetVelocity = target->velocity();
}

// Taking the count again means that a target removed and reused since it was set is followed in
// its new life. Without a target the projectile goes back to the pool before the base Fire can
// raise the event.
bool HomingLinearProjectile::Fire(Vector3 firingVector) {
    // The flight follows the target's life at the moment it is fired.
    SetHomingTarget(m_HomingTarget.get());
    if (!m_HomingTarget) {
        Engine::Log::Error("Homing target has not been specified. Aborting fire.");
        Core::Utilities::Poolable::TryPool(sceneObject());
        return false;
    }
    return LinearProjectile::Fire(firingVector);
}

void HomingLinearProjectile::OnDisable() {
    // Drops the target with the flight, so a reused projectile must be given a new one before it
    // can fire.
    SetHomingTarget(nullptr);
}

Vector3 HomingLinearProjectile::GetHeading() const {
    const Health::Targetable* target = homingTarget();
    if (!target)
        return Vector3::zero();
    const Vector3 here = transform().position();
    Vector3 aim = target->position();
    if (leadTarget) {
        const Engine::Rigidbody* body = rigidbody();
        // Leads with the speed the body has now, since acceleration may have carried it away from
        // startSpeed.
        const float speed = body ? body->velocity().magnitude() : startSpeed;
        aim = Ballistics::CalculateLinearLeadingTargetPoint(here, aim, m_TargetVelocity, speed,
                                                            acceleration, leadingPrecision);
    }
    return Ballistics::Normalised(aim - here);
}

void HomingLinearProjectile::HomingUpdate() {
    Engine::Rigidbody* body = rigidbody();
    if (!body)
        return;
    const Vector3 velocity = body->velocity();
    // With the target gone the shot coasts: its velocity stays as it is, the body is turned to
    // face it, and no acceleration is added.
    if (!homingTarget()) {
        if (velocity.sqrMagnitude() > 0)
            body->SetRotation(Quaternion::LookRotation(velocity));
        return;
    }
    const Vector3 heading = GetHeading();
    if (heading.sqrMagnitude() > 0) {
        transform().SetRotation(Quaternion::LookRotation(heading));
        body->SetRotation(transform().rotation());
    }
    // Steering changes direction but keeps speed: a velocity of (3, 0, 4) with the heading along x
    // becomes (5, 0, 0). Accelerate then adds to that, along the new facing.
    body->SetVelocity(transform().forward() * velocity.magnitude());
    Accelerate();
}

void HomingLinearProjectile::Update() {
    if (isFired())
        HomingUpdate();
}

Vector3 WobblingHomingProjectile::DrawWobble() const {
    return {Engine::Random::Range(-wobbleMagnitude, wobbleMagnitude),
            Engine::Random::Range(-wobbleMagnitude, wobbleMagnitude), 0};
}

bool WobblingHomingProjectile::Fire(Vector3 firingVector) {
    m_TargetWobbleVector = DrawWobble();
    m_WobbleDuration = Engine::Random::Range(wobbleTimeRange.x, wobbleTimeRange.y);
    if (!HomingLinearProjectile::Fire(firingVector))
        return false;
    // The state and its timer are reset only after a successful launch, so a reused projectile
    // starts by wobbling again.
    m_State = State::Wobbling;
    m_CurrentWobbleTime = 0;
    return true;
}

void WobblingHomingProjectile::Update() {
    if (!isFired())
        return;
    Engine::Rigidbody* body = rigidbody();
    // HomingUpdate already copes with a lost target or a missing body, so the state timers stand
    // still meanwhile.
    if (!homingTarget() || !body) {
        HomingUpdate();
        return;
    }
    const float dt = Engine::Time::deltaTime();
    switch (m_State) {
    case State::Wobbling: {
        m_CurrentWobbleTime += dt;
        // The new state takes effect on the next Update; this frame still finishes its wobble.
        if (m_CurrentWobbleTime >= m_WobbleDuration) {
            m_State = State::Turning;
            m_CurrentTurnTime = 0;
        }
        // Counts up to 1 per wobble direction: at a change speed of 4 a new one is drawn about
        // every 0.25 seconds. On the frame of the draw the blend factor is 0, so the velocity is
        // not bent.
        m_WobbleChangeTime += dt * wobbleDirectionChangeSpeed;
        if (m_WobbleChangeTime >= 1) {
            m_WobbleChangeTime = 0;
            m_TargetWobbleVector = DrawWobble();
            m_WobbleVector = Vector3::zero();
        }
        m_WobbleVector = Vector3::Lerp(m_WobbleVector, m_TargetWobbleVector,
                                       Engine::Mathf::Clamp01(m_WobbleChangeTime));
        // Rotates the velocity as it now stands, so the bends add up from frame to frame while the
        // speed is kept.
        const Vector3 velocity = Quaternion::Euler(m_WobbleVector) * body->velocity();
        SetFlight(velocity);
        break;
    }
    case State::Turning: {
        m_CurrentTurnTime += dt;
        const Vector3 heading = GetHeading();
        if (heading.sqrMagnitude() > 0) {
            const Quaternion to = Quaternion::LookRotation(heading);
            // The fraction grows with the elapsed time but is applied to the rotation already
            // reached, so the turn tightens: 0.25 seconds into a turningTime of 0.5 it closes half
            // of the remaining angle. At turningTime the fraction reaches 1 and homing takes over.
            // Neither this state nor the wobble accelerates.
            transform().SetRotation(
                Quaternion::Slerp(transform().rotation(), to, m_CurrentTurnTime / turningTime));
            body->SetRotation(transform().rotation());
        }
        body->SetVelocity(transform().forward() * body->velocity().magnitude());
        if (m_CurrentTurnTime >= turningTime)
            m_State = State::Targeting;
        break;
    }
    case State::Targeting:
        HomingUpdate();
        break;
    }
}

} // namespace ActionGameFramework::Projectiles
