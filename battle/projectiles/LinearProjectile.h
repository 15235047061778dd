#pragma once
// Projectiles that fly straight, gaining speed along their facing (needs a Rigidbody without
// gravity), and the homing kind that turns toward a target every frame, leading it when asked.
// A launch vector that is not finite never reaches the physics: the projectile does not fire
// and goes back to its pool.

#include "battle/health/Targetable.h"
#include "battle/projectiles/IProjectile.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace ActionGameFramework::Projectiles {

class LinearProjectile : public Engine::Component, public IProjectile {
public:
    /// Speed gained per second along the facing.
    float acceleration = 0;
    float startSpeed = 0;

    Engine::Event<>& fired() override { return m_FiredEvent; }
    void FireAtPoint(Engine::Vector3 startPoint, Engine::Vector3 targetPoint) override;
    void FireInDirection(Engine::Vector3 startPoint, Engine::Vector3 fireVector) override;
    void FireAtVelocity(Engine::Vector3 startPoint, Engine::Vector3 fireVelocity) override;

    bool isFired() const { return m_Fired; }
    Engine::Rigidbody* rigidbody() const { return m_Rigidbody.get(); }

protected:
    void OnCreate() override;
    void Update() override;
    /// False (and back to the pool) when it could not fire.
    virtual bool Fire(Engine::Vector3 firingVector);
    void Accelerate();
    /// Faces and moves along v.
    void SetFlight(Engine::Vector3 v);
    void Place(Engine::Vector3 startPoint);

private:
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Event<> m_FiredEvent;
    bool m_Fired = false;
};

class HomingLinearProjectile : public LinearProjectile {
public:
    int leadingPrecision = 2;
    bool leadTarget = false;

    /// The target to home in on, in its current life; any earlier target is let go.
    void SetHomingTarget(Health::Targetable* target);
    /// Null once the target is removed (a pooled target's next life is not followed).
    Health::Targetable* homingTarget() const;

protected:
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    bool Fire(Engine::Vector3 firingVector) override;
    /// Unit vector toward the (led) target; zero without one.
    Engine::Vector3 GetHeading() const;
    /// The homing step: snap the direction to the heading at the same speed, then accelerate.
    void HomingUpdate();

private:
    /// The life of the target: its removal count when it was set. Comparing counts instead of
    /// listening to the removal keeps firing free of subscriptions and of per-target lists.
    Engine::Ref<Health::Targetable> m_HomingTarget;
    uint64_t m_TargetRemovals = 0;
    Engine::Vector3 m_TargetVelocity;
};

/// Homes in after wobbling about for a random while, then turning toward the target.
class WobblingHomingProjectile : public HomingLinearProjectile {
public:
    /// Seconds the wobbling lasts: drawn from [x, y].
    Engine::Vector2 wobbleTimeRange{1, 2};
    float wobbleDirectionChangeSpeed = 4;
    /// Largest wobble about x and y, in degrees.
    float wobbleMagnitude = 7;
    float turningTime = 0.5f;

    enum class State { Wobbling = 0, Turning = 1, Targeting = 2 };
    State state() const { return m_State; }

protected:
    void Update() override;
    bool Fire(Engine::Vector3 firingVector) override;

private:
    Engine::Vector3 DrawWobble() const;

    State m_State = State::Wobbling;
    float m_CurrentWobbleTime = 0;
    float m_WobbleDuration = 0;
    float m_CurrentTurnTime = 0;
    float m_WobbleChangeTime = 0;
    Engine::Vector3 m_WobbleVector;
    Engine::Vector3 m_TargetWobbleVector;
};

} // namespace ActionGameFramework::Projectiles
