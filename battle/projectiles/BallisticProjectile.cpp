/*
 * Launches a projectile and keeps it facing along its flight. The three FireAt and FireIn methods
 * place it, work out a launch velocity and pass it to Fire, which rejects non-finite vectors, sets
 * the body moving and raises the fired event. IgnoreCollision switches off contacts with given
 * colliders for collisionIgnoreTime seconds, counted in Update. It has to be called after firing,
 * because Fire ends any ignoring still in force.
 */
#include "battle/projectiles/BallisticProjectile.h"

#include "core/Poolable.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace ActionGameFramework::Projectiles {

using Engine::Vector3;
namespace Ballistics = Helpers::Ballistics;

void BallisticProjectile::OnCreate() {
    m_Rigidbody = GetComponent<Engine::Rigidbody>();
    // Collected once, child objects included; IgnoreCollision pairs each of these with the
    // colliders it is given.
    std::vector<Engine::Collider*> own;
    sceneObject().GetComponentsInChildren(own, true);
    for (Engine::Collider* c : own)
        m_Colliders.emplace_back(c);
}

void BallisticProjectile::Place(Vector3 startPoint) {
    transform().SetPosition(startPoint);
    // The body is moved as well, so that transform and physics agree on the start point before
    // launch.
    if (Engine::Rigidbody* body = m_Rigidbody.get())
        body->SetPosition(startPoint);
}

void BallisticProjectile::FireAtPoint(Vector3 startPoint, Vector3 targetPoint) {
    Place(startPoint);
    const float g = Ballistics::Gravity();
    Vector3 vector;
    // With a fixed speed the angle is solved for, otherwise the speed follows from the fixed
    // angle; either result is written back to its field.
    if (fireMode == Helpers::BallisticFireMode::UseLaunchSpeed) {
        firingAngle = Ballistics::CalculateBallisticFireAngle(startPoint, targetPoint, startSpeed,
                                                              arcPreference, g);
        // A NaN angle means there is no solution at this speed; the NaN vector carries that on to
        // Fire, which aborts.
        vector = std::isnan(firingAngle)
                     ? Vector3{NAN, NAN, NAN}
                     : Ballistics::CalculateBallisticFireVectorFromVelocity(
                           startPoint, targetPoint, startSpeed, arcPreference, g);
    } else {
        vector = Ballistics::CalculateBallisticFireVectorFromAngle(startPoint, targetPoint,
                                                                   firingAngle, g);
        startSpeed = vector.magnitude();
    }
    Fire(vector);
}

void BallisticProjectile::FireInDirection(Vector3 startPoint, Vector3 fireVector) {
    Place(startPoint);
    // Only the direction of fireVector counts; startSpeed supplies the length.
    Fire(Ballistics::Normalised(fireVector) * startSpeed);
}

void BallisticProjectile::FireAtVelocity(Vector3 startPoint, Vector3 fireVelocity) {
    Place(startPoint);
    startSpeed = fireVelocity.magnitude();
    Fire(fireVelocity);
}

bool BallisticProjectile::Fire(Vector3 firingVector) {
    // Tested before the velocity, m_Fired or the event is touched, so an aborted shot raises
    // nothing and the object goes to the pool.
    if (!Ballistics::IsFinite(firingVector)) {
        Engine::Log::Error("[PROJECTILE] No ballistic solution. Aborting fire.");
        Core::Utilities::Poolable::TryPool(sceneObject());
        return false;
    }
    // A zero vector has no direction to look along, so the rotation stays as it is.
    if (firingVector.sqrMagnitude() > 0)
        transform().SetRotation(Engine::Quaternion::LookRotation(firingVector));
    if (Engine::Rigidbody* body = m_Rigidbody.get()) {
        body->SetRotation(transform().rotation());
        body->SetVelocity(firingVector);
    }
    m_Fired = true;
    // Drops pairs left from an earlier flight before the event is raised, so a listener can call
    // IgnoreCollision for the new one.
    SetIgnored(false);
    m_FiredEvent.Raise();
    return true;
}

void BallisticProjectile::IgnoreCollision(
    const std::vector<Engine::Ref<Engine::Collider>>& others) {
    if (collisionIgnoreTime <= 0)
        return;
    m_IgnoringCollisions = true;
    // A further call restarts the time for colliders that are already ignored too.
    m_CollisionIgnoreCount = 0;
    for (const Engine::Ref<Engine::Collider>& other : others) {
        Engine::Collider* o = other.get();
        if (!o || std::find(m_CollidersIgnoring.begin(), m_CollidersIgnoring.end(), other) !=
                      m_CollidersIgnoring.end())
            continue;
        for (const Engine::Ref<Engine::Collider>& mine : m_Colliders)
            if (Engine::Collider* m = mine.get())
                Engine::Physics::IgnoreCollision(*o, *m, true);
        m_CollidersIgnoring.push_back(other);
    }
}

void BallisticProjectile::SetIgnored(bool ignore) {
    if (!ignore) {
        // Either side may have gone since it was stored, so each reference is looked up again
        // before contacts are restored.
        for (const Engine::Ref<Engine::Collider>& other : m_CollidersIgnoring)
            if (Engine::Collider* o = other.get())
                for (const Engine::Ref<Engine::Collider>& mine : m_Colliders)
                    if (Engine::Collider* m = mine.get())
                        Engine::Physics::IgnoreCollision(*o, *m, false);
        m_CollidersIgnoring.clear();
        m_IgnoringCollisions = false;
    }
}

void BallisticProjectile::Update() {
    if (!m_Fired)
        return;
    if (m_IgnoringCollisions) {
        m_CollisionIgnoreCount += Engine::Time::deltaTime();
        // With a time of 0.25 and frames of 0.1 s, the count reaches 0.3 on the third update and
        // contacts return.
        if (m_CollisionIgnoreCount >= collisionIgnoreTime)
            SetIgnored(false);
    }
    // The heading follows the arc; at zero velocity the last one is kept.
    if (const Engine::Rigidbody* body = m_Rigidbody.get())
        if (body->velocity().sqrMagnitude() > 0)
            transform().SetRotation(Engine::Quaternion::LookRotation(body->velocity()));
}

} // namespace ActionGameFramework::Projectiles
