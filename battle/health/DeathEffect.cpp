/*
 * Subscribes at creation to the health record's died event and answers it with a pooled effect.
 */
#include "battle/health/DeathEffect.h"

#include "battle/PooledEffects.h"

namespace ActionGameFramework::Health {

void DeathEffect::OnCreate() {
    if (Core::Health::DamageableBehaviour* behaviour = damageableBehaviour.get())
        m_DiedSubscription = behaviour->configuration.died.Subscribe(
            [this](const Core::Health::HealthChangeInfo&) { OnDied(); });
}

void DeathEffect::OnDied() {
    // The effect starts from this component's own position, which need not be the damageable's.
    if (deathParticleSystemTemplate)
        TowerDefense::PlayPooledEffect(deathParticleSystemTemplate,
                                       transform().position() + deathEffectOffset);
}

} // namespace ActionGameFramework::Health
