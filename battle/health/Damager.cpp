/*
 * Stores the damage amount, relays dealt hits to listeners and plays a collision effect by chance.
 */
#include "battle/health/Damager.h"

#include "battle/PooledEffects.h"

#include "engine/time/Random.h"

namespace ActionGameFramework::Health {

void Damager::SetDamage(float amount) {
    // NaN fails this comparison too, and the old damage stays.
    if (amount >= 0)
        damage = amount;
}

void Damager::HasDamaged(Engine::Vector3 point, const Core::Health::IAlignmentProvider*) {
    hasDamaged.Raise(point);
}

void Damager::OnCollisionEnter(const Engine::Collision&) {
    // No random number is drawn without a template.
    if (collisionParticles && Engine::Random::value() <= chanceToSpawnCollisionTemplate)
        TowerDefense::PlayPooledEffect(collisionParticles, transform().position());
}

} // namespace ActionGameFramework::Health
