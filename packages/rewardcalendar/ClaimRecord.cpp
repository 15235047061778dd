/*
 * Keeps a calendar's last claim time as text in the preferences and stamps new claims with the
 * current time and the earliest frame for their delivery.
 */
#include "packages/rewardcalendar/ClaimRecord.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <charconv>

namespace RewardCalendar {

std::optional<int64_t> ReadClaimTime(const std::string& key) {
    if (!Engine::Prefs().HasKey(key))
        return std::nullopt;
    const std::string text = Engine::Prefs().GetString(key);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x" stops before the x and is rejected, as is a value
    // too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

void WriteClaimTime(const std::string& key, int64_t utcSeconds) {
    Engine::Prefs().SetString(key, std::to_string(utcSeconds));
}

PendingClaim PendingClaim::Make(int value) {
    return {value, Engine::WallClock::UtcNow(), Engine::Time::frameCount() + 1};
}

bool PendingClaim::isDue() const {
    return Engine::Time::frameCount() >= readyFrame;
}

} // namespace RewardCalendar
