/*
 * Keeps one list entry per active slow and works from the agent's original speed, so stacked slows
 * never multiply together. Initialize adds an entry, sets the speed and attaches the effect;
 * RemoveSlow takes one entry out again. Both an emptied list and the agent's removed event end in
 * Reset.
 */
#include "battle/agents/AgentSlower.h"

#include "core/Poolable.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace TowerDefense::Agents {

void AgentSlower::OnCreate() {
    m_Agent = GetComponent<Agent>();
    m_CurrentEffects.reserve(4);
    if (Agent* agent = m_Agent.get())
        m_RemovedSubscription =
            agent->removed.Subscribe([this](Core::Health::DamageableBehaviour&) { Reset(); });
}

void AgentSlower::Initialize(float slowFactor, const Engine::TemplateRef& slowfxTemplate,
                             Engine::Vector3 position, float scale) {
    Agent* agent = m_Agent.get();
    if (!agent)
        return;
    m_CurrentEffects.push_back(slowFactor);
    // Factors 0.5 and 0.8 on an original speed of 4 give 2, not 1.6.
    agent->SetMovementSpeed(*std::min_element(m_CurrentEffects.begin(), m_CurrentEffects.end()) *
                            agent->originalMovementSpeed());
    // The first slow with an effect supplies it; later ones leave it in place.
    if (!m_SlowFx && slowfxTemplate) {
        if (Engine::SceneObject* fx = Core::Utilities::Poolable::TryGetPoolable(slowfxTemplate)) {
            fx->transform().SetParent(&agent->transform(), false);
            fx->transform().SetLocalPosition(position);
            fx->transform().SetLocalScale(fx->transform().localScale() * scale);
            m_SlowFx = fx;
        }
    }
}

void AgentSlower::RemoveSlow(float slowFactor) {
    auto it = std::find(m_CurrentEffects.begin(), m_CurrentEffects.end(), slowFactor);
    if (it != m_CurrentEffects.end())
        m_CurrentEffects.erase(it);
    if (m_CurrentEffects.empty())
        Reset();
}

void AgentSlower::Reset() {
    // Idempotent: the speed goes back to the original and the effect, if any, to its pool.
    m_CurrentEffects.clear();
    if (Agent* agent = m_Agent.get())
        agent->SetMovementSpeed(agent->originalMovementSpeed());
    if (Engine::SceneObject* fx = m_SlowFx.get()) {
        // Initialize multiplies the scale the copy already has: returned at 2, it would come out
        // at 4 next time.
        fx->transform().SetLocalScale(Engine::Vector3::one());
        Core::Utilities::Poolable::TryPool(*fx);
    }
    m_SlowFx.Reset();
}

} // namespace TowerDefense::Agents
