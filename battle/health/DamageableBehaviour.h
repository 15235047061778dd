#pragma once
// The component of anything that can be hurt (agents, towers, home bases): it holds the health
// record and reports hits, removal and death. When the record dies the behaviour raises `died`
// and then removes itself through the virtual Remove (agents go back to their pool).

#include "battle/health/Damageable.h"

#include "engine/scene/Component.h"

namespace Core::Health {

class DamageableBehaviour : public Engine::Component {
public:
    Damageable configuration;

    /// Every hit, accepted or not (a refused hit has equal old and new health).
    Engine::Event<const HitInfo&> hit;
    Engine::Event<DamageableBehaviour&> removed;
    Engine::Event<DamageableBehaviour&> died;

    bool isDead() const { return configuration.isDead(); }
    virtual Engine::Vector3 position() const;

    virtual void TakeDamage(float damageValue, Engine::Vector3 damagePoint,
                            const IAlignmentProvider* alignment);
    /// Kills whatever the alignments say; the usual death path follows.
    virtual void Kill();
    /// Health to 0 without a death; raises removed.
    virtual void Remove();
    /// How many times it was removed. A pooled copy is removed once a life, so whoever keeps a
    /// reference across frames can tell, by comparing counts, that the life it aimed at is over
    /// without listening to `removed`.
    uint64_t removals() const { return m_Removals; }

protected:
    /// Derived classes that override it call this first.
    void OnCreate() override;

private:
    void OnConfigurationDied();

    Engine::Event<const HealthChangeInfo&>::Subscription m_DiedSubscription;
    uint64_t m_Removals = 0;
};

} // namespace Core::Health
