/*
 * Keeps typed preferences in memory and mirrors them to a JSON file in the current world's data
 * folder. The first access loads the file through EnsureLoaded and Decode; getters and setters
 * then work on m_values alone. A real change marks the store dirty, and Flush encodes all the
 * values and replaces the file atomically. An unreadable file is moved aside and the store starts
 * empty.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformServices.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <type_traits>

namespace Engine {

namespace {
constexpr const char* k_FileName = "prefs.json";
}

std::filesystem::path PreferenceStore::FilePath() {
    return PlatformServices::current().dataFolder() / k_FileName;
}

std::string PreferenceStore::Encode(const std::map<std::string, Value>& values) {
    // Each section starts as an object because a default json value is null: an empty section
    // would then be written as null, which Decode refuses.
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                   strings = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int32_t>(&value))
            ints[key] = *i;
        else if (auto* f = std::get_if<float>(&value))
            floats[key] = *f;
        else
            strings[key] = std::get<std::string>(value);
    }
    // The library turns a list of pairs that each start with a string into an object, not an
    // array.
    nlohmann::json root = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Invalid UTF-8 in a string is replaced, never a reason to lose the whole store.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

// Returns false when the text is not JSON of the expected shape, and then leaves `out` untouched;
// `unheld` may already have received some keys by that time.
bool PreferenceStore::Decode(const std::string& text, std::map<std::string, Value>& out,
                             std::vector<std::string>* unheld) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return false;
    std::map<std::string, Value> values;
    // Each value is kept, skipped as one that cannot be held (a number out of the type's range,
    // or the null an older writer put for an infinite float), or refused with the whole file.
    enum class Read { Kept, Unheld, Refused };
    // Walks one section and passes each entry to `accept`. A section that is absent counts as
    // empty, so a file with only "ints" still loads; one that is not an object refuses the whole
    // file.
    auto section = [&](const char* name, auto&& accept) {
        auto it = root.find(name);
        if (it == root.end())
            return true;
        if (!it->is_object())
            return false;
        for (auto& [key, v] : it->items()) {
            const Read read = accept(key, v);
            if (read == Read::Refused)
                return false;
            if (read == Read::Unheld && unheld)
                unheld->push_back(key);
        }
        return true;
    };
    auto readInt = [&](const std::string& k, const nlohmann::json& v) {
        if (!v.is_number())
            return Read::Refused;
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so
        // each kind has its own range test. 7 passes here and -7 in the next branch; 3000000000
        // and 1.5 pass neither and are unheld.
        if (v.is_number_unsigned() && v.get<uint64_t>() <= uint64_t(INT32_MAX))
            values[k] = int32_t(v.get<uint64_t>());
        else if (v.is_number_integer() && !v.is_number_unsigned() &&
                 v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX)
            values[k] = int32_t(v.get<int64_t>());
        else
            return Read::Unheld;
        return Read::Kept;
    };
    auto readFloat = [&](const std::string& k, const nlohmann::json& v) {
        if (v.is_null())
            return Read::Unheld;
        if (!v.is_number())
            return Read::Refused;
        const double d = v.get<double>();
        // Tested before the cast, since converting a double beyond float's range is undefined:
        // 1e39 is unheld. Written as a negated <= so that NaN would fail too.
        if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
            return Read::Unheld;
        values[k] = float(d);
        return Read::Kept;
    };
    auto readString = [&](const std::string& k, const nlohmann::json& v) {
        if (!v.is_string())
            return Read::Refused;
        values[k] = v.get<std::string>();
        return Read::Kept;
    };
    // The sections share one map, so a key present in several keeps the last value accepted, in
    // the order ints, floats, strings.
    if (!section("ints", readInt) || !section("floats", readFloat) ||
        !section("strings", readString))
        return false;
    // Replaces the old contents only once all sections have been accepted.
    out = std::move(values);
    return true;
}

void PreferenceStore::EnsureLoaded() {
    if (m_loaded)
        return;
    // Set before the work, so loading is tried once, whatever its outcome.
    m_loaded = true;
    std::filesystem::path path = FilePath();
    // A first run is no error: the store stays empty and nothing is marked for writing.
    if (IsMissing(path))
        return;
    // This text remains when the file can be read but not decoded; ReadWholeFile overwrites it
    // with its own reason when it fails.
    std::string why = "prefs.json is not a preference file";
    auto text = ReadWholeFile(path, k_MaxStoredFileLength, &why);
    std::vector<std::string> unheld;
    if (text && Decode(*text, m_values, &unheld)) {
        // Such keys are absent from m_values, but the store is not marked dirty, so the file keeps
        // them until the next write.
        for (const std::string& key : unheld)
            Log::Warning("[PREFS] The stored value of " + key +
                         " cannot be held; its default applies");
        return;
    }
    Log::Error("[PREFS] Unreadable preference file (" + why +
               "); keeping it as prefs.bad and starting empty");
    if (!KeepAside(path, path.parent_path() / "prefs.bad"))
        Log::Error("[PREFS] Cannot keep the unreadable preference file aside");
    m_values.clear();
    // Marked as changed so that the next Flush writes a fresh file, even if no preference is set.
    m_dirty = m_changedSinceFlush = true;
}

// Stores a value under its exact type and marks the store dirty only if something changed. T is
// deduced as int32_t, float or std::string from the typed setters below.
template <class T> void PreferenceStore::Set(const std::string& key, T value) {
    EnsureLoaded();
    if constexpr (std::is_same_v<T, float>) {
        // The file holds finite numbers only; what it cannot hold is not kept in memory either.
        if (!std::isfinite(value)) {
            Log::Warning("[PREFS] " + key + " is not a finite number; not stored");
            return;
        }
    }
    // The type is checked before the value, as std::get throws on another type. Setting int 1
    // twice changes nothing the second time; setting float 1 over it replaces the int.
    auto it = m_values.find(key);
    if (it != m_values.end() && std::holds_alternative<T>(it->second) &&
        std::get<T>(it->second) == value)
        return;
    m_values[key] = std::move(value);
    m_dirty = m_changedSinceFlush = true;
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) {
    EnsureLoaded();
    auto it = m_values.find(key);
    // No conversion between types: a key that holds a float yields the default here, although
    // HasKey reports it as present.
    auto* v = it == m_values.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = m_values.find(key);
    auto* v = it == m_values.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    auto it = m_values.find(key);
    auto* v = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) {
    EnsureLoaded();
    return m_values.count(key) > 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    EnsureLoaded();
    // erase returns 0 for an unknown key, so deleting one causes no write.
    if (m_values.erase(key))
        m_dirty = m_changedSinceFlush = true;
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    // Must be tested before the clear; afterwards the map is always empty.
    if (!m_values.empty())
        m_dirty = m_changedSinceFlush = true;
    m_values.clear();
}

void PreferenceStore::Save() {
    Flush();
}

void PreferenceStore::Flush() {
    // The methods here that set m_dirty load the file first, so a store that was not loaded does
    // not overwrite it.
    if (!m_dirty)
        return;
    // Cleared before the attempt: after a failed write m_dirty is still true while this is false,
    // which tells unsaved data from a change made since that attempt.
    m_changedSinceFlush = false;
    std::string error;
    const std::string text = Encode(m_values);
    // A file the reader would refuse is never written: the one on disk stays readable.
    if (text.size() > k_MaxStoredFileLength)
        error = "too large (" + std::to_string(text.size()) + " bytes, at most " +
                std::to_string(k_MaxStoredFileLength) + ")";
    // A size error skips the write, and both kinds of failure end in the same log line.
    if (!error.empty() || !WriteFileAtomically(FilePath(), text, &error)) {
        Log::Error("[PREFS] Failed to write preferences: " + error);
        return; // stays dirty: the next change tries again
    }
    m_dirty = false;
    // Counts successful writes only.
    ++m_writes;
}

PreferenceStore& Prefs() {
    return PlatformServices::current().prefs();
}

} // namespace Engine
