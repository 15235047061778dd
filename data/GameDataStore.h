#pragma once

// The progress store that the save file holds: wallet, volumes and level records.
// Fields are public and written to the file in declaration order, base class first.

#include <cstdint>
#include <string>
#include <string_view>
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

// The JSON text of the progress store, as the save file holds it: one object, no whitespace,
// keys "masterVolume", "sfxVolume", "musicVolume", "currency", "gems", "spinCurrency",
// "completedLevels" (objects of "id", "numberOfStars", "highScore"), in that order. Floats are
// written in their shortest form that reads back to the same bits. The one translation unit
// that sees the JSON library defines both.

// Throws Core::Data::SaveFileError when the store holds a text that is not valid UTF-8.
std::string ToJsonText(const GameDataStore& store);

// Reads what ToJsonText writes into `store`; a key the text lacks leaves that field of `store`
// as it was (so a fresh store keeps its defaults), and so does a null volume or a null
// "completedLevels" (a volume that is not a finite number is written as null). Throws
// Core::Data::SaveFileError when the text is not JSON, is not an object, or holds a value of the
// wrong type: a volume that is not a finite number, an integer field that is not an integer of
// 32 bits, a "completedLevels" that is not a list of objects each with all three keys; `store`
// may then be partly filled.
void FromJsonText(std::string_view text, GameDataStore& store);

} // namespace TowerDefense::Game
