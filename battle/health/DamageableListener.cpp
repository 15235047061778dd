/*
 * Relays health notifications to scene-wired events while the component is enabled. OnCreate
 * settles which damageable is meant, OnEnable subscribes to its record and its hit event, and
 * OnDisable drops those subscriptions.
 */
#include "battle/health/DamageableListener.h"

namespace ActionGameFramework::Health {

using Core::Health::HealthChangeInfo;
using Core::Health::HitInfo;

void DamageableListener::OnCreate() {
    if (!damageableBehaviour)
        damageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
}

void DamageableListener::OnEnable() {
    Core::Health::DamageableBehaviour* behaviour = damageableBehaviour.get();
    // Without a damageable the component stays idle.
    if (!behaviour)
        return;
    Core::Health::Damageable& health = behaviour->configuration;
    auto forward = [](Engine::BoundEvent<HealthChangeInfo>& to) {
        // The capture refers to the member event itself, not to the lambda's parameter, so it
        // stays valid after forward returns.
        return [&to](const HealthChangeInfo& info) { to.Invoke(info); };
    };
    // Old subscriptions go first, so enabling again does not forward a change twice.
    m_ChangeSubscriptions.clear();
    m_ChangeSubscriptions.push_back(health.damaged.Subscribe(forward(damaged)));
    m_ChangeSubscriptions.push_back(health.healed.Subscribe(forward(healed)));
    m_ChangeSubscriptions.push_back(health.healthChanged.Subscribe(forward(healthChanged)));
    m_ChangeSubscriptions.push_back(
        health.died.Subscribe([this](const HealthChangeInfo&) { died.Invoke(); }));
    m_MaxSubscription = health.reachedMaxHealth.Subscribe([this] { reachedMaxHealth.Invoke(); });
    m_HitSubscription = behaviour->hit.Subscribe([this](const HitInfo& h) { hit.Invoke(h); });
}

void DamageableListener::OnDisable() {
    m_ChangeSubscriptions.clear();
    m_MaxSubscription.Reset();
    m_HitSubscription.Reset();
}

} // namespace ActionGameFramework::Health
