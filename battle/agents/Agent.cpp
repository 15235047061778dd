#include "battle/agents/Agent.h"

#include "battle/level/LevelManager.h"

#include "core/Poolable.h"

#include "engine/platform/Log.h"

namespace TowerDefense::Agents {

void Agent::OnCreate() {
    Targetable::OnCreate();
    m_OriginalMovementSpeed = movementSpeed();
    levelManager();
}

Level::LevelManager* Agent::levelManager() {
    if (!m_LevelManager)
        m_LevelManager = Level::LevelManager::instance();
    return m_LevelManager.get();
}

void Agent::GetNextNode(Nodes::Node& entered) {
    Nodes::Node* current = m_CurrentNode.get();
    if (!m_CurrentNode.wasSet() || !current) {
        Engine::Log::Error("Cannot find current node");
        return;
    }
    if (&entered != current)
        return; // passing through another node's trigger
    if (Nodes::Node* next = current->GetNextNode()) {
        SetNode(*next);
        MoveToNode();
    } else {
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

void Agent::HandleDestinationReached() {
    m_State = State::PathComplete;
    if (Nodes::Node* node = m_CurrentNode.get())
        destinationReached.Raise(*node);
}

void Agent::Initialize() {
    ResetPositionData();
    configuration.SetHealth(configuration.maxHealth);
    m_State = State::OnCompletePath;
    m_InLife = true;
    m_Counted = false;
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
    Core::Utilities::Poolable::TryPool(sceneObject());
}

} // namespace TowerDefense::Agents
