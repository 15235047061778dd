#pragma once

// Date-times as the preference store keeps them: the decimal text of a signed 64-bit packed
// value, 100-nanosecond ticks since 0001-01-01 00:00 in the low 62 bits and the kind in the top
// two. A UTC value is its ticks with bit 62 set; a local value is stored as its UTC instant with
// bit 63 set, so its text is negative. An empty text stands for "no value".
//
// Examples: 2024-01-01 00:00 UTC is 638396640000000000 ticks, written "5250082658427387904";
// the same instant as a local time is written "-8584975396854775808".

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Core::Data {

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

inline constexpr std::int64_t k_TicksPerSecond = 10'000'000;
inline constexpr std::int64_t k_TicksPerDay = 86'400 * k_TicksPerSecond;
// 1970-01-01 00:00 and 9999-12-31 23:59:59.9999999.
inline constexpr std::int64_t k_UnixEpochTicks = 621'355'968'000'000'000;
inline constexpr std::int64_t k_MaxDateTimeTicks = 3'155'378'975'999'999'999;

// A date-time on the clock of its kind: ticks of UTC for Utc, of local wall time for Local.
struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    auto operator<=>(const DateTime&) const = default;
};

// `localOffset` is local time minus UTC, as the wall clock reports it; it converts local values
// to and from the UTC instant they are stored as.
std::int64_t ToBinary(DateTime value, std::chrono::seconds localOffset);
// Nothing when the ticks lie outside year 1 to year 9999.
std::optional<DateTime> FromBinary(std::int64_t packed, std::chrono::seconds localOffset);

std::string ToDateTimeText(DateTime value, std::chrono::seconds localOffset);

// Now on the current world's wall clock, as a UTC value and as a local one.
DateTime UtcNow();
DateTime LocalNow();
// Nothing for the empty text and for any text that is not a packed date-time, so that every
// reader falls back to its own default instead of failing on a damaged key.
std::optional<DateTime> ParseDateTimeText(std::string_view text, std::chrono::seconds localOffset);

} // namespace Core::Data
