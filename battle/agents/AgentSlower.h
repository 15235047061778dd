#pragma once
// The slows on one agent: its speed is the smallest active slow factor times its original
// speed, and comes back once the last slow is removed or the agent is removed. A slow effect
// (a pooled copy) sits on the agent while any slow is active.
//
// One slower stays on its agent for the agent's whole existence, every pooled life included:
// without slows it is idle, and the next slow arms it again, so slowing allocates nothing.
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
    bool isSlowing() const { return !m_CurrentEffects.empty(); }
    Engine::SceneObject* slowFx() const { return m_SlowFx.get(); }

protected:
    void OnCreate() override;

private:
    void Reset();

    Engine::Ref<Agent> m_Agent;
    Engine::Ref<Engine::SceneObject> m_SlowFx;
    std::vector<float> m_CurrentEffects;
    Engine::Event<Core::Health::DamageableBehaviour&>::Subscription m_RemovedSubscription;
};

} // namespace TowerDefense::Agents
