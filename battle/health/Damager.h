#pragma once
// Whatever deals damage (projectiles, attacks, home-base attackers): an amount, a side, and an
// optional particle effect played where it collides.

#include "battle/health/Alignment.h"

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Template.h"

namespace ActionGameFramework::Health {

class Damager : public Engine::Component {
public:
    float damage = 1;
    /// Raised with the point where damage was dealt.
    Engine::Event<Engine::Vector3> hasDamaged;
    /// Chance, in [0, 1], that a collision plays collisionParticles.
    float chanceToSpawnCollisionTemplate = 1;
    Engine::TemplateRef collisionParticles;
    Core::Health::SerializableIAlignmentProvider alignment;

    const Core::Health::IAlignmentProvider* alignmentProvider() const { return alignment.get(); }
    /// A negative amount is ignored.
    void SetDamage(float amount);
    void HasDamaged(Engine::Vector3 point, const Core::Health::IAlignmentProvider* otherAlignment);

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

} // namespace ActionGameFramework::Health
