#include "battle/agents/AgentSlower.h"

#include "core/Poolable.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace TowerDefense::Agents {

void AgentSlower::OnCreate() {
    m_Agent = GetComponent<Agent>();
}

void AgentSlower::Initialize(float slowFactor, const Engine::TemplateRef& slowfxTemplate,
                             Engine::Vector3 position, float scale) {
    Agent* agent = m_Agent.get();
    if (!agent || m_Reset)
        return;
    m_CurrentEffects.push_back(slowFactor);
    agent->SetMovementSpeed(*std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end()) *
                            agent->originalMovementSpeed());
    if (!m_SlowFx && slowfxTemplate) {
        if (Engine::SceneObject* fx = Core::Utilities::Poolable::TryGetPoolable(slowfxTemplate)) {
            fx->transform().SetParent(&agent->transform(), false);
            fx->transform().SetLocalPosition(position);
            fx->transform().SetLocalScale(fx->transform().localScale() * scale);
            m_SlowFx = fx;
        }
    }
    if (!m_RemovedSubscription.isActive())
        m_RemovedSubscription =
            agent->removed.Subscribe([this](Core::Health::DamageableBehaviour&) { Reset(); });
}

void AgentSlower::RemoveSlow(float slowFactor) {
    auto it = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (it != m_CurrentEffects.end())
        m_CurrentEffects.erase(it);
    if (m_CurrentEffects.empty())
        Reset();
}

void AgentSlower::Reset() {
    if (m_Reset)
        return;
    m_Reset = true;
    m_RemovedSubscription.Reset();
    m_CurrentEffects.clear();
    if (Agent* agent = m_Agent.get())
        agent->SetMovementSpeed(agent->originalMovementSpeed());
    if (Engine::SceneObject* fx = m_SlowFx.get()) {
        fx->transform().SetLocalScale(Engine::Vector3::one());
        Core::Utilities::Poolable::TryPool(*fx);
    }
    m_SlowFx.Reset();
    Engine::Destroy(*this);
}

} // namespace TowerDefense::Agents
