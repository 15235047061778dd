#include "battle/agents/Agent.h"

#include "battle/level/LevelManager.h"

#include "core/Poolable.h"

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
