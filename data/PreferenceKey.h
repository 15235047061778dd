#pragma once

// Typed keys of the preference store: each key knows its text, its type and the default its
// readers use, so no caller spells a key or a default twice. All act on the current world's
// store.

#include "data/PackedDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace Core::Data {

template <class T> class PreferenceKey {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::string>,
                  "the store keeps 32-bit ints, floats and strings");

public:
    // A flushed key asks the store to write its file right after every write of the key.
    PreferenceKey(std::string name, T defaultValue = T{}, bool flushed = false)
        : m_Name(std::move(name)), m_Default(std::move(defaultValue)), m_Flushed(flushed) {}

    const std::string& name() const { return m_Name; }
    const T& defaultValue() const { return m_Default; }
    bool flushed() const { return m_Flushed; }

    T Get() const { return Get(m_Default); }
    // For readers whose default is their own (a value from scene data or an asset).
    T Get(const T& fallback) const;
    void Set(const T& value) const;

private:
    std::string m_Name;
    T m_Default;
    bool m_Flushed;
};

// A family of keys told apart by an index appended in plain decimal: "SpeedPrice" and 3 give
// the key "SpeedPrice3". Indices are horse, rider or object numbers, never negative.
template <class T> class IndexedPreferenceKey {
public:
    IndexedPreferenceKey(std::string prefix, T defaultValue = T{})
        : m_Prefix(std::move(prefix)), m_Default(std::move(defaultValue)) {}

    const std::string& prefix() const { return m_Prefix; }
    PreferenceKey<T> operator[](int index) const {
        return PreferenceKey<T>(m_Prefix + std::to_string(index), m_Default);
    }

private:
    std::string m_Prefix;
    T m_Default;
};

// A date-time kept as packed text (PackedDateTime.h). Reads give nothing for an absent or
// damaged value, and the reader substitutes its own default ("now", 1970, ...).
class DateTimePreferenceKey {
public:
    explicit DateTimePreferenceKey(std::string name, bool flushed = false)
        : m_Key(std::move(name), std::string(), flushed) {}

    const std::string& name() const { return m_Key.name(); }
    std::optional<DateTime> Get() const;
    void Set(DateTime value) const;

private:
    PreferenceKey<std::string> m_Key;
};

// Seconds since 1970 in a 32-bit int key. The low 32 bits are stored and read back unsigned, so
// the value stays right until 2106 instead of turning negative in 2038.
class UnixSecondsPreferenceKey {
public:
    explicit UnixSecondsPreferenceKey(std::string name) : m_Key(std::move(name), 0) {}

    const std::string& name() const { return m_Key.name(); }
    // 0 when absent.
    std::int64_t Get() const;
    void Set(std::int64_t secondsSince1970) const;

private:
    PreferenceKey<std::int32_t> m_Key;
};

extern template class PreferenceKey<std::int32_t>;
extern template class PreferenceKey<float>;
extern template class PreferenceKey<std::string>;

} // namespace Core::Data
