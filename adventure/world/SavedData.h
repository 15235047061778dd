#pragma once
// A process-wide typed key-value store (strings, bools, ints, floats, 2-vectors) that survives
// scene loads; memory only. Reading a key never set logs an error naming the key and the type
// and leaves the value alone.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>

namespace Adventure {

class SavedData : public Engine::Component {
public:
    /// The existing store, else one found in the scene, else a new object "SpawnManager".
    static SavedData& Instance();

    static void Set(const std::string& key, const std::string& value);
    static void Set(const std::string& key, bool value);
    static void Set(const std::string& key, int value);
    static void Set(const std::string& key, float value);
    static void Set(const std::string& key, Engine::Vector2 value);
    /// False (and an error) when the key has no value of that type.
    static bool Get(const std::string& key, std::string& value);
    static bool Get(const std::string& key, bool& value);
    static bool Get(const std::string& key, int& value);
    static bool Get(const std::string& key, float& value);
    static bool Get(const std::string& key, Engine::Vector2& value);

protected:
    void Start() override;

private:
    template <class T>
    static bool Read(const std::map<std::string, T>& map, const std::string& key, T& value,
                     const char* typeName);

    std::map<std::string, std::string> m_Strings;
    std::map<std::string, bool> m_Bools;
    std::map<std::string, int> m_Ints;
    std::map<std::string, float> m_Floats;
    std::map<std::string, Engine::Vector2> m_Vector2s;
    static inline Engine::Ref<SavedData> s_Instance;
};

} // namespace Adventure
