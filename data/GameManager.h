#pragma once

// The game's manager: the persistent store of GameManagerBase plus the level list, and the
// level-progress operations checked against it. Reached through GameManager::instance().

#include "data/GameDataStore.h"
#include "data/GameManagerBase.h"
#include "data/LevelList.h"

#include <cstdint>
#include <string>

namespace TowerDefense::Game {

class GameManager : public Core::Data::GameManagerBase<GameManager, GameDataStore> {
public:
    // Scene data: the data asset of the game's levels.
    Core::Game::LevelList* levelList = nullptr;

    // Records a completion of a listed level (the better stars and score of a repeat stay) and
    // saves. An id the list does not hold is logged and nothing is recorded.
    void CompleteLevel(const std::string& levelId, std::int32_t starsEarned,
                       std::int32_t scoreEarned);
    // The listed level played by the active scene, or null.
    const Core::Game::LevelItem* GetLevelForCurrentScene() const;
    // For an id the list does not hold, these log a warning and give false or 0.
    bool IsLevelCompleted(const std::string& levelId) const;
    std::int32_t GetStarsForLevel(const std::string& levelId) const;
    std::int32_t GetHighScoreForLevel(const std::string& levelId) const;

private:
    bool IsListed(const std::string& levelId) const;
    // IsListed, with the queries' warning when not.
    bool IsListedForQuery(const std::string& levelId) const;
};

} // namespace TowerDefense::Game
