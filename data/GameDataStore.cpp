/*
 * Looks up and updates the records of completed levels, searching the list from the front on each
 * call. CompleteLevel changes a found record in place and appends only when there is none, so it
 * never adds a second record for an id.
 */
#include "data/GameDataStore.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace TowerDefense::Game {
namespace {

// The first record with that id, const or not as the records are.
template <class Records> auto FindRecord(Records& records, const std::string& levelId) {
    const auto it = std::find_if(records.begin(), records.end(),
                                 [&](const LevelSaveData& record) { return record.id == levelId; });
    // The pointer leads into the vector itself, so it must not be used after a record has been
    // added.
    return it == records.end() ? nullptr : &*it;
}

} // namespace

void GameDataStore::PreSave() {
    Engine::Log::Info("[GAME] Saving Game");
}

void GameDataStore::PostLoad() {
    Engine::Log::Info("[GAME] Loaded Game");
}

bool GameDataStore::IsLevelCompleted(const std::string& levelId) const {
    return FindRecord(completedLevels, levelId) != nullptr;
}

std::int32_t GameDataStore::GetNumberOfStarForLevel(const std::string& levelId) const {
    const LevelSaveData* record = FindRecord(completedLevels, levelId);
    return record ? record->numberOfStars : 0;
}

std::int32_t GameDataStore::GetHighScoreForLevel(const std::string& levelId) const {
    const LevelSaveData* record = FindRecord(completedLevels, levelId);
    return record ? record->highScore : 0;
}

void GameDataStore::CompleteLevel(const std::string& levelId, std::int32_t starsEarned,
                                  std::int32_t scoreEarned) {
    if (LevelSaveData* record = FindRecord(completedLevels, levelId)) {
        // Each field keeps its own best: 3 stars with 500 points, then 1 star with 800, leaves 3
        // stars and 800.
        record->numberOfStars = std::max(record->numberOfStars, starsEarned);
        record->highScore = std::max(record->highScore, scoreEarned);
        return;
    }
    completedLevels.emplace_back(levelId, starsEarned, scoreEarned);
}

} // namespace TowerDefense::Game
