#pragma once

// The catalogue of the game's numbered levels (missions and battle levels) in play order: the
// game manager checks ids against it, the level select lists it, the end screens find the
// current and the next level in it. Read-only once loaded; lookups by id use the index built
// after load.

#include "engine/scene/DataAsset.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Core::Game {

struct LevelItem {
    std::string id; // key of the level and of its progress record
    std::string name;
    std::string description;
    std::string sceneName;
};

class LevelList : public Engine::DataAsset {
public:
    using const_iterator = std::vector<LevelItem>::const_iterator;

    explicit LevelList(std::vector<LevelItem> levels = {}) : m_Levels(std::move(levels)) {}

    // Builds the index by id in play order. An entry with an empty id, or with the id of an
    // earlier entry, is logged as an error and left out of the index (the first one wins).
    void OnAfterLoad() override;

    const std::vector<LevelItem>& levels() const { return m_Levels; }
    int Count() const { return static_cast<int>(m_Levels.size()); }
    bool IsReadOnly() const { return true; }

    // Throws Engine::ArgumentOutOfRangeError outside [0, Count()).
    const LevelItem& operator[](int index) const;
    // Throws Engine::KeyNotFoundError for an id the index does not hold.
    const LevelItem& operator[](const std::string& id) const;

    // The indexed ids and levels, in play order.
    std::vector<std::string> Keys() const;
    std::vector<const LevelItem*> Values() const;

    // Position of that very entry (identity, not equal fields); -1 for null or another object.
    int IndexOf(const LevelItem* item) const;
    bool Contains(const LevelItem* item) const { return IndexOf(item) >= 0; }
    bool ContainsKey(const std::string& id) const { return m_LevelDictionary.contains(id); }
    // The level with that id, or null.
    const LevelItem* TryGetValue(const std::string& id) const;

    // The first entry in play order whose scene name equals `scene` exactly, or null.
    const LevelItem* GetLevelByScene(const std::string& scene) const;

    const_iterator begin() const { return m_Levels.begin(); }
    const_iterator end() const { return m_Levels.end(); }

private:
    std::vector<LevelItem> m_Levels;
    std::unordered_map<std::string, std::size_t> m_LevelDictionary; // id → position
};

} // namespace Core::Game
