/*
 * Derives velocity from the change in aimed-at position between fixed steps.
 */
#include "battle/health/Targetable.h"

#include "engine/time/Time.h"

namespace ActionGameFramework::Health {

Engine::Vector3 Targetable::position() const {
    if (Engine::SceneObject* target = targetTransform.get())
        return target->transform().position();
    return DamageableBehaviour::position();
}

void Targetable::OnCreate() {
    // Base first: it fills the health and subscribes to death.
    DamageableBehaviour::OnCreate();
    ResetPositionData();
}

void Targetable::FixedUpdate() {
    m_CurrentPosition = position();
    // Moving 0.1 in a 0.02 second step gives 5 per second; overrides of SetVelocity receive it.
    SetVelocity((m_CurrentPosition - m_PreviousPosition) / Engine::Time::fixedDeltaTime());
    m_PreviousPosition = m_CurrentPosition;
}

void Targetable::ResetPositionData() {
    m_CurrentPosition = m_PreviousPosition = position();
    m_Velocity = {};
}

} // namespace ActionGameFramework::Health
