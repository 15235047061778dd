#pragma once
// The slows on one agent: its speed is the smallest active slow factor times its original
// speed, and comes back once the last slow is removed or the agent is removed. A slow effect
// (a pooled copy) sits on the agent while any slow is active.
//
// Reset is idempotent and the agent's removal is listened to once per component, so stacked
// slows never return their effect twice nor break the agent's removal.

#include "battle/agents/Agent.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <vector>

namespace TowerDefense::Agents {

class AgentSlower : public Engine::Component {
public:
    void Initialize(float slowFactor, const Engine::TemplateRef& slowfxTemplate = {},
                    Engine::Vector3 position = {}, float scale = 1);
    void RemoveSlow(float slowFactor);

    const std::vector<float>& currentEffects() const { return m_CurrentEffects; }
    Engine::SceneObject* slowFx() const { return m_SlowFx.get(); }

protected:
    void OnCreate() override;

private:
    void Reset();

    Engine::Ref<Agent> m_Agent;
    Engine::Ref<Engine::SceneObject> m_SlowFx;
    std::vector<float> m_CurrentEffects;
    Engine::Event<Core::Health::DamageableBehaviour&>::Subscription m_RemovedSubscription;
    bool m_Reset = false;
};

} // namespace TowerDefense::Agents
