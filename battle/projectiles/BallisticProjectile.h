#pragma once
// A projectile thrown on an arc under gravity (needs a Rigidbody with gravity), either at a
// fixed launch speed (the angle is worked out) or at a fixed angle (the speed is). For a short
// while after launch it can ignore the level's own geometry, so it clears the tower it leaves.

#include "battle/projectiles/Ballistics.h"
#include "battle/projectiles/IProjectile.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class Collider;
class Rigidbody;
} // namespace Engine

namespace ActionGameFramework::Projectiles {

class BallisticProjectile : public Engine::Component, public IProjectile {
public:
    Helpers::BallisticArcHeight arcPreference = Helpers::BallisticArcHeight::UseHigh;
    Helpers::BallisticFireMode fireMode = Helpers::BallisticFireMode::UseLaunchSpeed;
    /// Degrees: the fixed angle, or the one last worked out.
    float firingAngle = 0;
    /// The fixed speed, or the one last worked out.
    float startSpeed = 0;
    float collisionIgnoreTime = 0.35f;

    Engine::Event<>& fired() override { return m_FiredEvent; }
    /// Does not fire (and goes back to its pool) when the point cannot be reached.
    void FireAtPoint(Engine::Vector3 startPoint, Engine::Vector3 targetPoint) override;
    void FireInDirection(Engine::Vector3 startPoint, Engine::Vector3 fireVector) override;
    void FireAtVelocity(Engine::Vector3 startPoint, Engine::Vector3 fireVelocity) override;
    /// Switches off contact with these colliders for collisionIgnoreTime seconds.
    void IgnoreCollision(const std::vector<Engine::Ref<Engine::Collider>>& others);

    bool isFired() const { return m_Fired; }
    bool isIgnoringCollisions() const { return m_IgnoringCollisions; }

protected:
    void OnCreate() override;
    void Update() override;
    bool Fire(Engine::Vector3 firingVector);

private:
    void Place(Engine::Vector3 startPoint);
    void SetIgnored(bool ignore);

    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    std::vector<Engine::Ref<Engine::Collider>> m_Colliders;
    std::vector<Engine::Ref<Engine::Collider>> m_CollidersIgnoring;
    Engine::Event<> m_FiredEvent;
    bool m_Fired = false;
    bool m_IgnoringCollisions = false;
    float m_CollisionIgnoreCount = 0;
};

} // namespace ActionGameFramework::Projectiles
