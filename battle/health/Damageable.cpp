/*
 * Keeps one health value and reports its changes. Damage and heals pass through ChangeHealth,
 * which clamps and raises healthChanged before the caller raises its own more specific events.
 * SetHealth bypasses the clamp, and Init raises nothing.
 */
#include "battle/health/Damageable.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace Core::Health {

float Damageable::normalisedHealth() {
    if (std::fabs(maxHealth) <= Engine::Mathf::Epsilon) {
        Engine::Log::Error("Max Health is 0");
        maxHealth = 1;
    }
    return m_CurrentHealth / maxHealth;
}

bool Damageable::isAtMaxHealth() const {
    return Engine::Mathf::Approximately(m_CurrentHealth, maxHealth);
}

void Damageable::SetMaxHealth(float health) {
    SetMaxHealth(health, health);
}

void Damageable::SetMaxHealth(float health, float newStartingHealth) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(health > 0))
        return;
    maxHealth = health;
    startingHealth = newStartingHealth;
}

void Damageable::SetHealth(float health) {
    // Built before the assignment, while the old health is still there to record.
    HealthChangeInfo info{this, m_CurrentHealth, health, nullptr};
    m_CurrentHealth = health;
    healthChanged.Raise(info);
}

bool Damageable::TakeDamage(float damage, const IAlignmentProvider* damageAlignment,
                            HealthChangeInfo& info) {
    info = {this, m_CurrentHealth, m_CurrentHealth, damageAlignment};
    // Sides matter only when both are present; a missing one on either end lets the damage
    // through.
    if (damageAlignment && alignmentProvider() && !damageAlignment->CanHarm(alignmentProvider()))
        return false;
    if (isDead())
        return false;
    ChangeHealth(-damage, info);
    damaged.Raise(info);
    // Read after the damaged listeners have run, so health they restore counts here.
    if (isDead())
        died.Raise(info);
    return true;
}

HealthChangeInfo Damageable::IncreaseHealth(float health) {
    HealthChangeInfo info{this, m_CurrentHealth, m_CurrentHealth, nullptr};
    ChangeHealth(health, info);
    healed.Raise(info);
    if (isAtMaxHealth())
        reachedMaxHealth.Raise();
    return info;
}

void Damageable::ChangeHealth(float increment, HealthChangeInfo& info) {
    // With a maximum of 100, 30 less 50 stops at 0, and 90 plus 20 stops at 100.
    info.oldHealth = m_CurrentHealth;
    // A change that is not a number leaves the health alone rather than poisoning it.
    if (!std::isnan(increment))
        m_CurrentHealth = std::max(0.0f, std::min(m_CurrentHealth + increment, maxHealth));
    info.newHealth = m_CurrentHealth;
    healthChanged.Raise(info);
}

} // namespace Core::Health
