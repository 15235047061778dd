/*
 * Takes the agent from a blocked path to a fight and back. While the path is partial, the
 * targetter is placed at the path's end and what it sees there becomes the target tower. Once that
 * tower is close enough, the agent stops, switches its affector on and waits in Attacking. The
 * tower's removed event clears the target, which the next AttackingUpdate takes as the sign to
 * walk on.
 */
#include "battle/agents/AttackingAgent.h"

#include "battle/towers/AttackAffector.h"
#include "battle/towers/Tower.h"

#include "engine/scene/Transform.h"

namespace TowerDefense::Agents {

void AttackingAgent::OnCreate() {
    m_AttackAffector = GetComponent<Affectors::AttackAffector>();
    Agent::OnCreate();
}

void AttackingAgent::Initialize() {
    Agent::Initialize();
    m_IsAttacking = false;
    SetTargetTower(nullptr);
    if (Affectors::AttackAffector* affector = m_AttackAffector.get()) {
        affector->Initialize(configuration.alignmentProvider(), -1);
        // Off until OnPartialPathUpdate has a tower in range, so the agent does not shoot while it
        // merely walks.
        affector->SetEnabled(false);
    }
    ReturnTargetter(); // a pooled copy may still have it where its last blocked path ended
}

void AttackingAgent::Remove() {
    Agent::Remove();
    SetTargetTower(nullptr);
    m_IsAttacking = false;
    if (Affectors::AttackAffector* affector = m_AttackAffector.get())
        affector->SetEnabled(false);
}

void AttackingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        SetState(State::OnCompletePath);
        return;
    }
    Affectors::AttackAffector* affector = m_AttackAffector.get();
    Targetting::Targetter* targetter = affector ? affector->targetter() : nullptr;
    if (!targetter)
        return;
    // Where the blocked path stops is where the tower in the way stands.
    targetter->transform().SetPosition(navMeshAgent()->pathEndPosition());
    auto* closest = dynamic_cast<Towers::Tower*>(targetter->currentTarget());
    if (closest != m_TargetTower.get())
        SetTargetTower(closest);
    Towers::Tower* tower = m_TargetTower.get();
    // With an effect radius of 3, a tower exactly 3 away is still out of range and the agent keeps
    // walking.
    if (!tower ||
        (tower->position() - transform().position()).magnitude() >= targetter->effectRadius())
        return;
    if (!affector->enabled()) {
        // Moved back before the affector starts, so that its search is centred on the agent and
        // not on the path's end.
        ReturnTargetter();
        affector->SetEnabled(true);
    }
    m_IsAttacking = true;
    SetState(State::Attacking);
    navMeshAgent()->SetIsStopped(true);
}

void AttackingAgent::AttackingUpdate() {
    if (m_TargetTower)
        return;
    MoveToNode();
    m_IsAttacking = false;
    if (Engine::NavMeshAgent* nav = navMeshAgent())
        nav->SetIsStopped(false);
    if (Affectors::AttackAffector* affector = m_AttackAffector.get())
        affector->SetEnabled(false);
    // Chosen after MoveToNode has set a new course: another tower may still block the way.
    SetState(isPathBlocked() ? State::OnPartialPath : State::OnCompletePath);
    ReturnTargetter();
}

void AttackingAgent::OnTargetTowerDestroyed(Core::Health::DamageableBehaviour& tower) {
    if (&tower == m_TargetTower.get())
        SetTargetTower(nullptr);
}

void AttackingAgent::SetTargetTower(Towers::Tower* tower) {
    // The old subscription goes first, so the removal of an earlier tower cannot touch the new
    // target. A null tower leaves nothing subscribed.
    m_TargetRemoved.Reset();
    m_TargetTower = tower;
    if (tower)
        m_TargetRemoved =
            tower->removed.Subscribe([this](Core::Health::DamageableBehaviour& removed) {
                OnTargetTowerDestroyed(removed);
            });
}

void AttackingAgent::ReturnTargetter() {
    Affectors::AttackAffector* affector = m_AttackAffector.get();
    if (Targetting::Targetter* targetter = affector ? affector->targetter() : nullptr)
        targetter->transform().SetPosition(transform().position());
}

} // namespace TowerDefense::Agents
