#pragma once
// The persistent key-value store: 32-bit ints, 32-bit floats and strings by key. Reads give
// the default for a missing key or one stored with another type. The store is a JSON file
// "prefs.json" in the data folder, loaded on first use and written atomically at the end of
// every frame in which it changed, on Save() and when the world ends. An unreadable file is
// logged, kept aside as "prefs.bad" and replaced by an empty store; a stored number its type
// cannot hold reads as absent, with a warning. Floats that are not finite are not stored. A file
// beyond k_MaxStoredFileLength (AtomicFile.h) is neither read nor written.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes now if anything changed.
    void Save();

    /// Changed since the last write attempt; the frame loop writes then.
    bool needsFlush() const { return m_dirty && m_changedSinceFlush; }
    bool isDirty() const { return m_dirty; }
    bool isLoaded() const { return m_loaded; }
    /// Writes the file if it changed; a failed write is logged and retried on the next change.
    void Flush();
    /// Number of successful writes, for tests that check a path did not write.
    int writeCount() const { return m_writes; }

    /// Every text Encode writes, Decode reads back to the same values.
    static std::string Encode(const std::map<std::string, Value>& values);
    /// False when the text is not a store written by Encode. A number its type cannot hold is
    /// left out, and its key added to `unheld`.
    static bool Decode(const std::string& text, std::map<std::string, Value>& out,
                       std::vector<std::string>* unheld = nullptr);

private:
    void EnsureLoaded();
    std::filesystem::path FilePath();
    template <class T> void Set(const std::string& key, T value);

    std::map<std::string, Value> m_values;
    bool m_loaded = false;
    bool m_dirty = false;
    bool m_changedSinceFlush = false;
    int m_writes = 0;
};

/// The current world's store: Prefs().GetInt("Coins", 0).
PreferenceStore& Prefs();

} // namespace Engine
