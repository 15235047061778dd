#pragma once

// The progress store that the save file holds: wallet, volumes and level records.
// Fields are public and written to the file in declaration order, base class first.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Core::Data {

// A store the game manager keeps. The hooks log only; the save cycle does not call them.
class IDataStore {
public:
    virtual ~IDataStore() = default;
    virtual void PreSave() = 0;
    virtual void PostLoad() = 0;

    bool operator==(const IDataStore&) const = default;
};

// The base of every store the game manager can keep: the three volumes and the wallet.
class GameDataStoreBase : public IDataStore {
public:
    float masterVolume = 1;
    float sfxVolume = 1;
    float musicVolume = 1;
    std::int32_t currency = 0;
    std::int32_t gems = 0;
    std::int32_t spinCurrency = 0;

    bool operator==(const GameDataStoreBase&) const = default;
};

} // namespace Core::Data

namespace TowerDefense::Game {

// One completed level as recorded in the save file.
struct LevelSaveData {
    LevelSaveData(std::string levelId, std::int32_t numberOfStarsEarned,
                  std::int32_t highScoreEarnedInLevel)
        : id(std::move(levelId)), numberOfStars(numberOfStarsEarned),
          highScore(highScoreEarnedInLevel) {}

    std::string id;
    std::int32_t numberOfStars;
    std::int32_t highScore;

    bool operator==(const LevelSaveData&) const = default;
};

// The game's store: the base fields plus the records of completed levels, in the order the
// levels were first completed. The queries below look only at the records, not at the level
// list; ids compare as exact strings.
class GameDataStore : public Core::Data::GameDataStoreBase {
public:
    std::vector<LevelSaveData> completedLevels;

    void PreSave() override;  // logs "[GAME] Saving Game"
    void PostLoad() override; // logs "[GAME] Loaded Game"

    bool IsLevelCompleted(const std::string& levelId) const;
    // 0 when the level has no record.
    std::int32_t GetNumberOfStarForLevel(const std::string& levelId) const;
    // 0 when the level has no record.
    std::int32_t GetHighScoreForLevel(const std::string& levelId) const;
    // Appends a record for a first completion. A repeat keeps the better of the old and the new
    // result in each field, so a later three-star win can still open the next level.
    void CompleteLevel(const std::string& levelId, std::int32_t starsEarned,
                       std::int32_t scoreEarned);

    bool operator==(const GameDataStore&) const = default;
};

} // namespace TowerDefense::Game
