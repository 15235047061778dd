/*
 * Pays a fixed amount into the level's currency when the damageable behaviour beside it dies from
 * a hit whose alignment may harm it.
 */
#include "battle/agents/LootDrop.h"

#include "battle/level/LevelManager.h"

namespace TowerDefense::Economy {

void LootDrop::OnCreate() {
    m_DamageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
    if (Core::Health::DamageableBehaviour* d = m_DamageableBehaviour.get())
        m_DiedSubscription = d->configuration.died.Subscribe(
            [this](const Core::Health::HealthChangeInfo& info) { OnDied(info); });
}

void LootDrop::OnDied(const Core::Health::HealthChangeInfo& info) {
    Core::Health::DamageableBehaviour* d = m_DamageableBehaviour.get();
    // Looked up at the moment of death rather than kept; without a level nothing is paid.
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!d || !level || !info.damageAlignment)
        return;
    if (info.damageAlignment->CanHarm(d->configuration.alignmentProvider()))
        level->currency().AddCurrency(lootDropped);
}

} // namespace TowerDefense::Economy
