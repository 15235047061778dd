#pragma once
// Something towers aim at: a damageable whose velocity is tracked every physics step, so
// launchers and homing projectiles can lead it. Agents replace the velocity with their
// navigation agent's.

#include "battle/health/DamageableBehaviour.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace ActionGameFramework::Health {

class Targetable : public Core::Health::DamageableBehaviour {
public:
    /// The object to aim at; empty: this object.
    Engine::Ref<Engine::SceneObject> targetTransform;

    Engine::Vector3 position() const override;
    virtual Engine::Vector3 velocity() const { return m_Velocity; }
    virtual void SetVelocity(Engine::Vector3 v) { m_Velocity = v; }

protected:
    void OnCreate() override;
    void FixedUpdate() override;
    /// Current and previous positions both := position (no jump into the velocity).
    void ResetPositionData();

private:
    Engine::Vector3 m_CurrentPosition;
    Engine::Vector3 m_PreviousPosition;
    Engine::Vector3 m_Velocity;
};

} // namespace ActionGameFramework::Health
