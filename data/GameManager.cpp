/*
 * Puts the level list in front of the progress store: an operation on a level id reaches
 * m_DataStore only when IsListed accepts the id. A record whose level is not in the list therefore
 * stays in the store but is not reported. While levelList is unset, no id counts as listed.
 */
#include "data/GameManager.h"

#include "engine/scene/SceneRegistry.h"

namespace TowerDefense::Game {

bool GameManager::IsListed(const std::string& levelId) const {
    return levelList && levelList->ContainsKey(levelId);
}

bool GameManager::IsListedForQuery(const std::string& levelId) const {
    if (IsListed(levelId))
        return true;
    Engine::Log::Warning("[GAME] Cannot check if level with id = " + levelId +
                         " is completed. Not in level list");
    return false;
}

void GameManager::CompleteLevel(const std::string& levelId, std::int32_t starsEarned,
                                std::int32_t scoreEarned) {
    if (!IsListed(levelId)) {
        Engine::Log::Warning("[GAME] Cannot complete level with id = " + levelId +
                             ". Not in level list");
        return;
    }
    m_DataStore.CompleteLevel(levelId, starsEarned, scoreEarned);
    // Runs for a repeat as well, even one that improves neither stars nor score.
    SaveData();
}

const Core::Game::LevelItem* GameManager::GetLevelForCurrentScene() const {
    // An unset list gives null too, so callers must test the result.
    return levelList ? levelList->GetLevelByScene(Engine::SceneManager::activeSceneName())
                     : nullptr;
}

bool GameManager::IsLevelCompleted(const std::string& levelId) const {
    if (!IsListedForQuery(levelId))
        return false;
    return m_DataStore.IsLevelCompleted(levelId);
}

std::int32_t GameManager::GetStarsForLevel(const std::string& levelId) const {
    if (!IsListedForQuery(levelId))
        return 0;
    return m_DataStore.GetNumberOfStarForLevel(levelId);
}

std::int32_t GameManager::GetHighScoreForLevel(const std::string& levelId) const {
    if (!IsListedForQuery(levelId))
        return 0;
    return m_DataStore.GetHighScoreForLevel(levelId);
}

} // namespace TowerDefense::Game
