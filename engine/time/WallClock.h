#pragma once
// Wall-clock time of the current world: UTC now and the local offset. Tests and scripts
// inject a clock; the game uses the system's.

#include <cstdint>
#include <functional>

namespace Engine {

struct WallClockSource {
    /// Seconds since 1970-01-01 UTC.
    std::function<int64_t()> utcNow;
    /// Local time minus UTC, in seconds (east positive).
    std::function<int64_t()> localOffset;

    static WallClockSource System();
    /// A clock standing still at a fixed moment; tests set a new one to move time on.
    static WallClockSource Fixed(int64_t utcSeconds, int64_t offsetSeconds = 0);
};

namespace WallClock {
int64_t UtcNow();
int64_t LocalOffset();
int64_t LocalNow();
void SetSource(WallClockSource source);
} // namespace WallClock

} // namespace Engine
