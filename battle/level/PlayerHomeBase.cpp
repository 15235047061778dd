/*
 * Turns hits and trigger contacts on a base into effects and sounds. Start hooks OnDamaged to the
 * health object's damaged event, while the trigger callbacks maintain m_CurrentAgentsInside, one
 * entry per agent. Each entry also holds a subscription to that agent's removed event, so an agent
 * that is removed inside the trigger is taken out through the same Leave as one that walks out.
 */
#include "battle/level/PlayerHomeBase.h"

#include "battle/agents/HomeBaseAttacker.h"
#include "battle/projectiles/RandomAudioSource.h"

#include "engine/physics/Colliders.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace TowerDefense::Level {

void PlayerHomeBase::Start() {
    m_DamagedSubscription = configuration.damaged.Subscribe(
        [this](const Core::Health::HealthChangeInfo&) { OnDamaged(); });
}

void PlayerHomeBase::OnDamaged() {
    if (Engine::ParticleSystem* pfx = attackPfx.get())
        pfx->Play();
    if (ActionGameFramework::Audio::RandomAudioSource* sound = attackSound.get())
        sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerEnter(Engine::Collider& other) {
    // Colliders without a HomeBaseAttacker, or whose attacker has no agent, are ignored.
    auto* attacker = other.sceneObject().GetComponent<Agents::HomeBaseAttacker>();
    Agents::Agent* agent = attacker ? attacker->agent() : nullptr;
    if (!agent)
        return;
    // Once per agent, however many of its colliders come in.
    if (std::none_of(m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(),
                     [&](const Inside& i) { return i.agent.get() == agent; }))
        m_CurrentAgentsInside.push_back(
            {agent, agent->removed.Subscribe(
                        [this](Core::Health::DamageableBehaviour& removed) { Leave(removed); })});
    if (Engine::ParticleSystem* pfx = chargePfx.get())
        pfx->Play();
    if (ActionGameFramework::Audio::RandomAudioSource* sound = chargeSound.get())
        sound->PlayRandomClip();
}

void PlayerHomeBase::OnTriggerExit(Engine::Collider& other) {
    auto* attacker = other.sceneObject().GetComponent<Agents::HomeBaseAttacker>();
    if (Agents::Agent* agent = attacker ? attacker->agent() : nullptr)
        Leave(*agent);
}

void PlayerHomeBase::Leave(const Core::Health::DamageableBehaviour& agent) {
    auto it = std::find_if(
        m_CurrentAgentsInside.begin(), m_CurrentAgentsInside.end(), [&](const Inside& i) {
            // The cast brings both sides to the base type, because the removed event hands over a
            // DamageableBehaviour and not an Agent.
            return static_cast<const Core::Health::DamageableBehaviour*>(i.agent.get()) == &agent;
        });
    // Exit and removal can both report the same agent; the second report finds no entry and
    // changes nothing.
    if (it == m_CurrentAgentsInside.end())
        return;
    m_CurrentAgentsInside.erase(it); // its removal listener goes with it
    if (m_CurrentAgentsInside.empty())
        if (Engine::ParticleSystem* pfx = chargePfx.get())
            pfx->Stop();
}

} // namespace TowerDefense::Level
