/*
 * Joins the health record to the component's life. A lethal change comes back through the record's
 * died event, which raises the behaviour's died and then calls Remove.
 */
#include "battle/health/DamageableBehaviour.h"

#include "engine/scene/Transform.h"

namespace Core::Health {

Engine::Vector3 DamageableBehaviour::position() const {
    return transform().position();
}

void DamageableBehaviour::TakeDamage(float damageValue, Engine::Vector3 damagePoint,
                                     const IAlignmentProvider* alignment) {
    HealthChangeInfo info;
    configuration.TakeDamage(damageValue, alignment, info);
    // Raised last: after a lethal hit, listeners run when died and removed are already over.
    hit.Raise(HitInfo{info, damagePoint});
}

void DamageableBehaviour::Kill() {
    HealthChangeInfo info;
    // Without a side the alignment check is skipped.
    configuration.TakeDamage(configuration.currentHealth(), nullptr, info);
}

void DamageableBehaviour::Remove() {
    configuration.SetHealth(0);
    // Counted before the event, so listeners already see the new number.
    ++m_Removals;
    removed.Raise(*this);
}

void DamageableBehaviour::OnCreate() {
    configuration.Init();
    m_DiedSubscription =
        configuration.died.Subscribe([this](const HealthChangeInfo&) { OnConfigurationDied(); });
}

void DamageableBehaviour::OnConfigurationDied() {
    died.Raise(*this);
    Remove();
}

} // namespace Core::Health
