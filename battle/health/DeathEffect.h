/*
 * Links a health record's death to an effect through a subscription made at creation and held by
 * the component.
 */
#pragma once
// Plays a pooled particle effect where its damageable dies.

#include "battle/health/DamageableBehaviour.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace ActionGameFramework::Health {

class DeathEffect : public Engine::Component {
public:
    // Must be set before creation; an empty reference subscribes to nothing.
    Engine::Ref<Core::Health::DamageableBehaviour> damageableBehaviour;
    Engine::TemplateRef deathParticleSystemTemplate;
    // Added to the position as is, without turning with the object.
    Engine::Vector3 deathEffectOffset;

protected:
    void OnCreate() override;

private:
    void OnDied();

    Engine::Event<const Core::Health::HealthChangeInfo&>::Subscription m_DiedSubscription;
};

} // namespace ActionGameFramework::Health
