#pragma once
// Hands a damageable's notifications on to events wired in scene data (sounds, animations).

#include "battle/health/DamageableBehaviour.h"

#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace ActionGameFramework::Health {

class DamageableListener : public Engine::Component {
public:
    /// Empty: the one on this object, taken when created.
    Engine::Ref<Core::Health::DamageableBehaviour> damageableBehaviour;

    Engine::BoundEvent<Core::Health::HealthChangeInfo> damaged;
    Engine::BoundEvent<Core::Health::HealthChangeInfo> healed;
    Engine::BoundEvent<Core::Health::HealthChangeInfo> healthChanged;
    Engine::BoundEvent<> died;
    Engine::BoundEvent<> reachedMaxHealth;
    Engine::BoundEvent<Core::Health::HitInfo> hit;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using ChangeSubscription = Engine::Event<const Core::Health::HealthChangeInfo&>::Subscription;
    std::vector<ChangeSubscription> m_ChangeSubscriptions;
    Engine::Event<>::Subscription m_MaxSubscription;
    Engine::Event<const Core::Health::HitInfo&>::Subscription m_HitSubscription;
};

} // namespace ActionGameFramework::Health
