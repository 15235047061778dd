#pragma once
// Currency for the player when an agent is killed by something that may harm it (a tower's
// shot); a death by Kill() or by an ally pays nothing.
//
// It listens to the death for its whole life rather than while enabled: the agent's own death
// handler runs first and returns it to its pool, which switches this component off before its
// turn in the same notification.

#include "battle/health/DamageableBehaviour.h"

#include "engine/scene/Ref.h"

namespace TowerDefense::Economy {

class LootDrop : public Engine::Component {
public:
    int32_t lootDropped = 1;

protected:
    void OnCreate() override;

private:
    void OnDied(const Core::Health::HealthChangeInfo& info);

    Engine::Ref<Core::Health::DamageableBehaviour> m_DamageableBehaviour;
    Engine::Event<const Core::Health::HealthChangeInfo&>::Subscription m_DiedSubscription;
};

} // namespace TowerDefense::Economy
