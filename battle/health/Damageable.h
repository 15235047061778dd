#pragma once
// The health record of anything that can be hurt: bounds, current health, its side, and the
// notifications of every change. Death happens once per life: the change to 0 or below raises
// `died`, and further damage is refused until Init or SetHealth brings it back.

#include "battle/health/Alignment.h"
#include "battle/health/HealthChangeInfo.h"

#include "engine/scene/Events.h"

namespace Core::Health {

class Damageable {
public:
    float maxHealth = 100;
    float startingHealth = 100;
    SerializableIAlignmentProvider alignment;

    Engine::Event<> reachedMaxHealth;
    Engine::Event<const HealthChangeInfo&> damaged;
    Engine::Event<const HealthChangeInfo&> healed;
    Engine::Event<const HealthChangeInfo&> died;
    /// After every change of the current health through damage, heals and SetHealth.
    Engine::Event<const HealthChangeInfo&> healthChanged;

    Damageable() = default;
    Damageable(const Damageable&) = delete;
    Damageable& operator=(const Damageable&) = delete;

    float currentHealth() const { return m_CurrentHealth; }
    const IAlignmentProvider* alignmentProvider() const { return alignment.get(); }
    /// Current over maximum. A maximum of 0 logs "Max Health is 0" and becomes 1 first.
    float normalisedHealth();
    bool isDead() const { return m_CurrentHealth <= 0; }
    bool isAtMaxHealth() const;

    /// Health back to its starting value.
    void Init() { m_CurrentHealth = startingHealth; }
    /// Maximum and starting health; a value that is not above 0 is ignored.
    void SetMaxHealth(float health);
    void SetMaxHealth(float health, float newStartingHealth);
    /// Sets the health as given (no clamping); raises healthChanged but never died.
    void SetHealth(float health);
    /// False, changing nothing, when the damager's side may not harm this one or the record is
    /// already dead. Otherwise takes the damage and raises damaged, then died if it killed.
    /// `info` always describes the outcome (old and new health equal when refused).
    bool TakeDamage(float damage, const IAlignmentProvider* damageAlignment,
                    HealthChangeInfo& info);
    /// Heals within the maximum; raises healed, then reachedMaxHealth when it got there.
    HealthChangeInfo IncreaseHealth(float health);

private:
    void ChangeHealth(float increment, HealthChangeInfo& info);

    float m_CurrentHealth = 0;
};

} // namespace Core::Health
