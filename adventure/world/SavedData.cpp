/*
 * Keeps values in one map per type, behind static Set and Get overloads that reach a single shared
 * component. Whichever call comes first finds or creates that component through Instance(), so
 * callers need no setup. The Get overloads share Read, which does the lookup and reports a missing
 * key.
 */
#include "adventure/world/SavedData.h"

#include "engine/platform/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"

namespace Adventure {

SavedData& SavedData::Instance() {
    if (SavedData* d = s_Instance.get())
        return *d;
    // A store placed in the scene is preferred, even if its Start has not run yet; a new object is
    // made only when the search finds nothing.
    SavedData* found = Engine::FindObjectOfType<SavedData>();
    if (!found) {
        found = &Engine::CreateObject("SpawnManager").AddComponent<SavedData>();
        Engine::DontDestroyOnLoad(found->sceneObject());
    }
    s_Instance = found;
    return *found;
}

void SavedData::Start() {
    // Instance() may adopt this very component, in which case it stays. Any other copy, such as
    // one that arrives with a later scene, removes its whole object.
    if (&Instance() != this) {
        Engine::Destroy(sceneObject());
        return;
    }
    Engine::DontDestroyOnLoad(sceneObject());
}

// The overload picks the map, so one key can hold a string and an int side by side, and setting
// one leaves the other alone.
void SavedData::Set(const std::string& key, const std::string& value) {
    Instance().m_Strings[key] = value;
}
void SavedData::Set(const std::string& key, bool value) {
    Instance().m_Bools[key] = value;
}
void SavedData::Set(const std::string& key, int value) {
    Instance().m_Ints[key] = value;
}
void SavedData::Set(const std::string& key, float value) {
    Instance().m_Floats[key] = value;
}
void SavedData::Set(const std::string& key, Engine::Vector2 value) {
    Instance().m_Vector2s[key] = value;
}

// Defined here because only the Get overloads below instantiate it. typeName serves the error text
// alone; T comes from the map and the value.
template <class T>
bool SavedData::Read(const std::map<std::string, T>& map, const std::string& key, T& value,
                     const char* typeName) {
    auto it = map.find(key);
    if (it == map.end()) {
        Engine::Log::Error(std::string("No ") + typeName + " data was found with the key - " + key);
        return false;
    }
    value = it->second;
    return true;
}

bool SavedData::Get(const std::string& key, std::string& value) {
    return Read(Instance().m_Strings, key, value, "string");
}
bool SavedData::Get(const std::string& key, bool& value) {
    return Read(Instance().m_Bools, key, value, "bool");
}
bool SavedData::Get(const std::string& key, int& value) {
    return Read(Instance().m_Ints, key, value, "int");
}
bool SavedData::Get(const std::string& key, float& value) {
    return Read(Instance().m_Floats, key, value, "float");
}
bool SavedData::Get(const std::string& key, Engine::Vector2& value) {
    return Read(Instance().m_Vector2s, key, value, "Vector2");
}

} // namespace Adventure
