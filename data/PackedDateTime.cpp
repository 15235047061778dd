/*
 * Packs a date-time and its kind into one signed 64-bit number, and turns that number into decimal
 * text and back. ToDateTimeText goes through ToBinary, and ParseDateTimeText ends in FromBinary,
 * where the range check is made. Local values are shifted to UTC on the way out and back on the
 * way in, so a different offset at reading time keeps the instant but changes the wall time.
 */
#include "data/PackedDateTime.h"

#include "engine/time/WallClock.h"

#include <algorithm>
#include <charconv>

namespace Core::Data {
namespace {

constexpr std::uint64_t k_KindUtc = 0x4000'0000'0000'0000;
constexpr std::uint64_t k_KindLocal = 0x8000'0000'0000'0000;
constexpr std::uint64_t k_TicksMask = 0x3fff'ffff'ffff'ffff;
// Local values near year 1 whose UTC instant falls before it are stored wrapped below this.
constexpr std::int64_t k_TicksCeiling = 0x4000'0000'0000'0000;

// Real offsets lie within ±14 hours; the clamp only keeps the arithmetic below defined.
std::int64_t OffsetTicks(std::chrono::seconds offset) {
    // One day is also the width of the window FromBinary uses to recognise wrapped values, so the
    // two limits belong together.
    constexpr std::int64_t k_Day = 86'400;
    return std::clamp<std::int64_t>(offset.count(), -k_Day, k_Day) * k_TicksPerSecond;
}

bool InRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= k_MaxDateTimeTicks;
}

} // namespace

std::int64_t ToBinary(DateTime value, std::chrono::seconds localOffset) {
    std::uint64_t bits = 0;
    switch (value.kind) {
    case DateTimeKind::Unspecified:
        bits = static_cast<std::uint64_t>(value.ticks) & k_TicksMask;
        break;
    case DateTimeKind::Utc:
        bits = (static_cast<std::uint64_t>(value.ticks) & k_TicksMask) | k_KindUtc;
        break;
    case DateTimeKind::Local: {
        // Unsigned arithmetic: any ticks a caller passes wrap instead of overflowing.
        std::uint64_t utc = static_cast<std::uint64_t>(value.ticks) -
                            static_cast<std::uint64_t>(OffsetTicks(localOffset));
        // Local tick 0 at offset +1 hour gives -36,000,000,000; adding 2^62 makes it a positive
        // number just below the ceiling that fits the 62-bit field.
        if (static_cast<std::int64_t>(utc) < 0)
            utc += static_cast<std::uint64_t>(k_TicksCeiling);
        bits = (utc & k_TicksMask) | k_KindLocal;
        break;
    }
    }
    return static_cast<std::int64_t>(bits);
}

std::optional<DateTime> FromBinary(std::int64_t packed, std::chrono::seconds localOffset) {
    const auto bits = static_cast<std::uint64_t>(packed);
    auto ticks = static_cast<std::int64_t>(bits & k_TicksMask);
    DateTime value;
    if (bits & k_KindLocal) {
        // Undoes the wrap made in ToBinary. The latest valid date is far below this last day under
        // 2^62, so no ordinary value is mistaken for a wrapped one.
        if (ticks > k_TicksCeiling - k_TicksPerDay)
            ticks -= k_TicksCeiling;
        value = {ticks + OffsetTicks(localOffset), DateTimeKind::Local};
    } else {
        value = {ticks, (bits & k_KindUtc) ? DateTimeKind::Utc : DateTimeKind::Unspecified};
    }
    // Needed because 62 bits hold more than the ticks up to year 9999, and adding the offset can
    // also push a local value out of range.
    if (!InRange(value.ticks))
        return std::nullopt;
    return value;
}

std::string ToDateTimeText(DateTime value, std::chrono::seconds localOffset) {
    return std::to_string(ToBinary(value, localOffset));
}

DateTime UtcNow() {
    // The clock counts whole seconds from 1970, so a reading of 1 becomes 621,355,968,010,000,000
    // ticks.
    return {k_UnixEpochTicks + Engine::WallClock::UtcNow() * k_TicksPerSecond, DateTimeKind::Utc};
}

DateTime LocalNow() {
    return {k_UnixEpochTicks + Engine::WallClock::LocalNow() * k_TicksPerSecond,
            DateTimeKind::Local};
}

std::optional<DateTime> ParseDateTimeText(std::string_view text, std::chrono::seconds localOffset) {
    std::int64_t packed = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, packed);
    // The whole text must be one number: "12x" stops early and is refused, as is a value too large
    // for 64 bits.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return FromBinary(packed, localOffset);
}

} // namespace Core::Data
