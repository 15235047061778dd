#pragma once
// Zones on a damageable object that turn contacts into damage: a collision (DamageCollider) or
// a collider entering a trigger (DamageTrigger) with a Damager on the other object hurts the
// zone's damageable by the damager's damage times damageScale. Contacts without a Damager are
// ignored.

#include "battle/health/DamageableBehaviour.h"

#include "engine/scene/Ref.h"

namespace ActionGameFramework::Health {

class Damager;

class DamageZone : public Engine::Component {
public:
    /// Empty: the damageable on this object, looked up on first use.
    Engine::Ref<Core::Health::DamageableBehaviour> damageableBehaviour;
    float damageScale = 1;

protected:
    DamageZone() = default;
    /// Deals the damager's scaled damage at `point`, then tells the damager.
    void Apply(Damager& damager, Engine::Vector3 point);
};

class DamageCollider : public DamageZone {
protected:
    /// At the average of the contact points (zero without contacts).
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

class DamageTrigger : public DamageZone {
protected:
    /// At the point of the entering collider nearest the damager.
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace ActionGameFramework::Health
