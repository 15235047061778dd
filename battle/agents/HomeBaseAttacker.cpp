/*
 * Turns the agent's arrival into one delayed hit. The arrival stores what the end node offers as a
 * target and starts the timer, whose callback is Attack. The charging flag ties the steps
 * together: it turns away repeated arrivals, lets Update run the timer, and is cleared by the
 * attack or by death.
 */
#include "battle/agents/HomeBaseAttacker.h"

#include "battle/health/Damager.h"

#include "engine/platform/Log.h"

namespace TowerDefense::Agents {

void HomeBaseAttacker::OnCreate() {
    m_Agent = GetComponent<Agent>();
    Agent* a = agent();
    if (!a)
        return;
    // Tied to this component: no listener outlives it.
    a->destinationReached.Subscribe(*this,
                                    [this](Nodes::Node& node) { OnDestinationReached(node); });
    a->died.Subscribe(*this, [this](Core::Health::DamageableBehaviour&) {
        m_IsChargingHomeBaseAttack = false;
        // An agent killed before its first arrival has no timer yet.
        if (m_HomeBaseAttackTimer)
            StopTimer(*m_HomeBaseAttackTimer);
    });
}

void HomeBaseAttacker::OnDestinationReached(Nodes::Node& node) {
    if (m_IsChargingHomeBaseAttack)
        return; // one attack per arrival, however often the end node reports it
    m_FinalDestinationDamageableBehaviour = node.GetComponent<Core::Health::DamageableBehaviour>();
    // The timer is made on the first arrival and rewound on later ones, so a reused agent keeps
    // the same one.
    if (m_HomeBaseAttackTimer)
        m_HomeBaseAttackTimer->Reset();
    else
        m_HomeBaseAttackTimer = std::make_unique<Core::Utilities::Timer>(homeBaseAttackChargeTime,
                                                                         [this] { Attack(); });
    m_IsChargingHomeBaseAttack = true;
    StartTimer(*m_HomeBaseAttackTimer);
}

void HomeBaseAttacker::Update() {
    if (m_IsChargingHomeBaseAttack)
        TimedBehaviour::Update();
}

void HomeBaseAttacker::Attack() {
    // Cleared before the early return below, so the flag cannot stay set and block the next
    // arrival.
    m_IsChargingHomeBaseAttack = false;
    Agent* a = agent();
    if (!a)
        return;
    Core::Health::DamageableBehaviour* target = m_FinalDestinationDamageableBehaviour.get();
    if (!target)
        Engine::Log::Error("[BATTLE] End node without a home base: the agent leaves unharmed");
    else if (auto* damager = GetComponent<ActionGameFramework::Health::Damager>())
        target->TakeDamage(damager->damage, transform().position(),
                           a->configuration.alignmentProvider());
    // The target is dropped before the agent leaves, so a pooled copy does not carry it into its
    // next life. Without a Damager the agent leaves too, having dealt nothing.
    m_FinalDestinationDamageableBehaviour.Reset();
    a->Remove();
}

} // namespace TowerDefense::Agents
