#include "battle/agents/Agent.h"

#include "battle/agents/AgentSlower.h"
#include "battle/level/LevelManager.h"
#include "battle/towers/TargetRangeWatch.h"

#include "core/Poolable.h"

#include "engine/navigation/NavMesh.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"

namespace {
// Where braking leaves an agent beyond its stopping distance.
constexpr float k_ArrivalMargin = 0.25f;
} // namespace

namespace TowerDefense::Agents {

void Agent::OnCreate() {
    m_NavMeshAgent = GetComponent<Engine::NavMeshAgent>();
    Targetable::OnCreate();
    m_OriginalMovementSpeed = movementSpeed();
    levelManager();
    if (Engine::NavMeshAgent* nav = navMeshAgent())
        nav->SetEnabled(false); // placed on the mesh when it comes to life
    // What towers attach to an agent is attached once, as the copy is made: its lives then
    // pass through ranges and slows without allocating.
    if (!GetComponent<AgentSlower>())
        sceneObject().AddComponent<AgentSlower>();
    Targetting::TargetRangeWatch::Of(*this);
}

Level::LevelManager* Agent::levelManager() {
    if (!m_LevelManager)
        m_LevelManager = Level::LevelManager::instance();
    return m_LevelManager.get();
}

float Agent::movementSpeed() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav ? nav->speed() : 0;
}

void Agent::SetMovementSpeed(float speed) {
    if (Engine::NavMeshAgent* nav = navMeshAgent())
        nav->SetSpeed(speed);
}

Engine::Vector3 Agent::velocity() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav && nav->enabled() ? nav->velocity() : Engine::Vector3{};
}

int Agent::navMeshMask() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav ? nav->areaMask() : Engine::NavMesh::AllAreas;
}

bool Agent::isPathBlocked() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav && nav->enabled() && nav->pathStatus() == Engine::NavMeshPathStatus::PathPartial;
}

bool Agent::isAtDestination() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav && nav->enabled() && !nav->pathPending() &&
           nav->remainingDistance() <= nav->stoppingDistance();
}

void Agent::GetNextNode(Nodes::Node& entered) {
    Nodes::Node* current = m_CurrentNode.get();
    if (!m_CurrentNode.wasSet() || !current) {
        Engine::Log::Error("Cannot find current node");
        return;
    }
    if (&entered != current)
        return; // passing through another node's trigger
    // Sent on (by a trigger or the first-frame rule): the first-frame rule is spent.
    m_SetOff = true;
    if (Nodes::Node* next = current->GetNextNode()) {
        SetNode(*next);
        MoveToNode();
    } else {
        if (Engine::NavMeshAgent* nav = navMeshAgent(); nav && nav->enabled())
            nav->SetIsStopped(true);
        HandleDestinationReached();
    }
}

void Agent::MoveToNode() {
    Nodes::Node* node = m_CurrentNode.get();
    if (!node)
        return;
    const Engine::Vector3 p = node->GetRandomPointInNodeArea();
    m_Destination = {p.x, node->transform().position().y, p.z};
    NavigateTo(m_Destination);
}

void Agent::NavigateTo(Engine::Vector3 point) {
    Engine::NavMeshAgent* nav = navMeshAgent();
    if (nav && nav->enabled() && nav->isOnNavMesh())
        nav->SetDestination(point);
}

void Agent::HandleDestinationReached() {
    m_State = State::PathComplete;
    if (Nodes::Node* node = m_CurrentNode.get())
        destinationReached.Raise(*node);
}

void Agent::OnCompletePathUpdate() {
    if (isPathBlocked())
        m_State = State::OnPartialPath;
}

void Agent::PathUpdate() {
    switch (m_State) {
    case State::OnCompletePath:
        OnCompletePathUpdate();
        break;
    case State::OnPartialPath:
        OnPartialPathUpdate();
        break;
    case State::Attacking:
        AttackingUpdate();
        break;
    case State::PushingThrough:
        PushingThroughUpdate();
        break;
    case State::PathComplete:
        break;
    }
}

void Agent::Update() {
    Nodes::Node* node = currentNode();
    if (!m_InLife || !node || isDead() || m_State == State::PathComplete)
        return;
    if (!m_SetOff) {
        // Spawned inside its starting node: it goes on from there as if it had entered it,
        // unless the node's trigger has already sent it on in this frame's physics step.
        m_SetOff = true;
        GetNextNode(*node);
        return;
    }
    PathUpdate();
    Engine::NavMeshAgent* nav = navMeshAgent();
    if (!m_InLife || !nav || !nav->enabled() || !nav->isOnNavMesh() || nav->pathPending())
        return;
    // Within the stopping distance of the point it headed for: on to the next node, or (an end
    // node) its destination is reached. Measured across the ground, since the point is at the
    // node's height and the agent stands on the mesh; the margin covers where braking leaves
    // it. Node triggers do the same when the agent has a collider; this also covers agents
    // without one.
    Engine::Vector3 to = destination() - transform().position();
    to.y = 0;
    const float reach = nav->stoppingDistance() + k_ArrivalMargin;
    if (reach * reach > to.sqrMagnitude())
        GetNextNode(*node);
    else if (!nav->hasPath())
        NavigateTo(destination());
}

void Agent::Initialize() {
    ResetPositionData();
    configuration.SetHealth(configuration.maxHealth);
    m_InLife = true;
    m_SetOff = false;
    m_Counted = false;
    if (Engine::NavMeshAgent* nav = navMeshAgent()) {
        nav->SetEnabled(true);
        nav->SetIsStopped(false);
    }
    m_State = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
    if (Level::LevelManager* level = levelManager()) {
        level->IncrementNumberOfEnemies();
        m_Counted = true;
    }
}

void Agent::Remove() {
    // One removal per life: a second one (say, a hit landing in the frame the agent reached
    // the base) must neither uncount another enemy nor return the copy to its pool twice.
    if (!m_InLife)
        return;
    m_InLife = false;
    Targetable::Remove();
    if (m_Counted)
        if (Level::LevelManager* level = levelManager())
            level->DecrementNumberOfEnemies();
    m_Counted = false;
    if (Engine::NavMeshAgent* nav = navMeshAgent()) {
        if (nav->enabled())
            nav->SetIsStopped(true);
        nav->SetEnabled(false);
    }
    Core::Utilities::Poolable::TryPool(sceneObject());
}

} // namespace TowerDefense::Agents
