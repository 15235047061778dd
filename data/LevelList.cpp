/*
 * Looks up levels by position, id, scene name or object identity. OnAfterLoad builds an index from
 * id to position, and the lookups by id, Keys and Values depend on it, so they find nothing before
 * it has run. Lookup by number, by scene and IndexOf use the vector itself and also reach entries
 * left out of the index. The pointers and references handed out point into that vector.
 */
#include "data/LevelList.h"

#include "engine/platform/Errors.h"
#include "engine/platform/Log.h"

namespace Core::Game {

void LevelList::OnAfterLoad() {
    // Starting empty lets a repeated load rebuild the index without stale positions.
    m_LevelDictionary.clear();
    for (std::size_t i = 0; i < m_Levels.size(); ++i) {
        const std::string& id = m_Levels[i].id;
        if (id.empty()) {
            Engine::Log::Error("[GAME] Level list entry " + std::to_string(i) +
                               " has no id; it cannot be recorded");
            continue;
        }
        // emplace leaves an existing key alone: ids a, b, a give a→0 and b→1, and entry 2 is only
        // logged.
        if (!m_LevelDictionary.emplace(id, i).second)
            Engine::Log::Error("[GAME] Level list entry " + std::to_string(i) + " repeats the id " +
                               id + "; the first entry keeps it");
    }
}

const LevelItem& LevelList::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw Engine::ArgumentOutOfRangeError("Index was outside the bounds of the array.",
                                              "index");
    return m_Levels[static_cast<std::size_t>(index)];
}

const LevelItem& LevelList::operator[](const std::string& id) const {
    const LevelItem* item = TryGetValue(id);
    if (!item)
        throw Engine::KeyNotFoundError("The given key '" + id +
                                       "' was not present in the dictionary.");
    return *item;
}

std::vector<std::string> LevelList::Keys() const {
    std::vector<std::string> keys;
    for (const LevelItem* item : Values())
        keys.push_back(item->id);
    return keys;
}

std::vector<const LevelItem*> LevelList::Values() const {
    std::vector<const LevelItem*> values;
    // Walks the vector because the hash map has no order. Comparing positions drops repeats: in a,
    // b, a, entry 2 finds position 0 and is skipped.
    for (std::size_t i = 0; i < m_Levels.size(); ++i)
        if (const auto it = m_LevelDictionary.find(m_Levels[i].id);
            it != m_LevelDictionary.end() && it->second == i)
            values.push_back(&m_Levels[i]);
    return values;
}

int LevelList::IndexOf(const LevelItem* item) const {
    for (std::size_t i = 0; i < m_Levels.size(); ++i)
        if (&m_Levels[i] == item)
            return static_cast<int>(i);
    return -1;
}

const LevelItem* LevelList::TryGetValue(const std::string& id) const {
    const auto it = m_LevelDictionary.find(id);
    return it == m_LevelDictionary.end() ? nullptr : &m_Levels[it->second];
}

const LevelItem* LevelList::GetLevelByScene(const std::string& scene) const {
    // Without this, an empty name would match the first entry that has no scene.
    if (scene.empty())
        return nullptr;
    for (const LevelItem& item : m_Levels)
        if (item.sceneName == scene)
            return &item;
    return nullptr;
}

} // namespace Core::Game
