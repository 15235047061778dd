#pragma once
// Makes an agent that reaches its end node charge for a moment, then hit the home base on
// that node with its Damager and leave. An agent that dies while charging deals nothing.

#include "battle/agents/Agent.h"

#include "core/TimedBehaviour.h"

#include <memory>

namespace TowerDefense::Agents {

class HomeBaseAttacker : public Core::Utilities::TimedBehaviour {
public:
    float homeBaseAttackChargeTime = 0.5f;

    Agent* agent() const { return m_Agent.get(); }
    bool isCharging() const { return m_IsChargingHomeBaseAttack; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void OnDestinationReached(Nodes::Node& node);
    void Attack();

    Engine::Ref<Agent> m_Agent;
    std::unique_ptr<Core::Utilities::Timer> m_HomeBaseAttackTimer;
    bool m_IsChargingHomeBaseAttack = false;
    Engine::Ref<Core::Health::DamageableBehaviour> m_FinalDestinationDamageableBehaviour;
};

} // namespace TowerDefense::Agents
