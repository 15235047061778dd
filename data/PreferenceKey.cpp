/*
 * Moves typed values between the game and the current preference store, choosing the store's int,
 * float or string call at compile time. Date-time and Unix-seconds keys convert their value and
 * then go through an ordinary string or int key, whose default and flush setting apply to them
 * too.
 */
#include "data/PreferenceKey.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/time/WallClock.h"

namespace Core::Data {

template <class T> T PreferenceKey<T>::Get(const T& fallback) const {
    if constexpr (std::is_same_v<T, std::int32_t>)
        return Engine::Prefs().GetInt(m_Name, fallback);
    else if constexpr (std::is_same_v<T, float>)
        return Engine::Prefs().GetFloat(m_Name, fallback);
    else
        return Engine::Prefs().GetString(m_Name, fallback);
}

template <class T> void PreferenceKey<T>::Set(const T& value) const {
    if constexpr (std::is_same_v<T, std::int32_t>)
        Engine::Prefs().SetInt(m_Name, value);
    else if constexpr (std::is_same_v<T, float>)
        Engine::Prefs().SetFloat(m_Name, value);
    else
        Engine::Prefs().SetString(m_Name, value);
    if (m_Flushed)
        Engine::Prefs().Save();
}

// The template bodies are visible only here, so these instantiations supply the code that the
// header's extern declarations promise.
template class PreferenceKey<std::int32_t>;
template class PreferenceKey<float>;
template class PreferenceKey<std::string>;

std::optional<DateTime> DateTimePreferenceKey::Get() const {
    return ParseDateTimeText(m_Key.Get(), std::chrono::seconds(Engine::WallClock::LocalOffset()));
}

void DateTimePreferenceKey::Set(DateTime value) const {
    m_Key.Set(ToDateTimeText(value, std::chrono::seconds(Engine::WallClock::LocalOffset())));
}

std::int64_t UnixSecondsPreferenceKey::Get() const {
    // The unsigned step prevents sign extension: 2,147,483,648 is stored as -2,147,483,648 and
    // reads back as 2,147,483,648.
    return static_cast<std::uint32_t>(m_Key.Get());
}

void UnixSecondsPreferenceKey::Set(std::int64_t secondsSince1970) const {
    m_Key.Set(static_cast<std::int32_t>(static_cast<std::uint32_t>(secondsSince1970)));
}

} // namespace Core::Data
