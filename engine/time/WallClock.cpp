/*
 * Supplies wall-clock time through a pair of functions, one for UTC seconds and one for the local
 * offset. The short forms call the current world's source afresh each time, so a replaced source
 * takes effect at once.
 */
#include "engine/time/WallClock.h"

#include "engine/time/TimeServices.h"

#include <chrono>
#include <ctime>

namespace Engine {

WallClockSource WallClockSource::System() {
    return {[] {
                return int64_t(std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
            },
            [] {
                std::time_t now = std::time(nullptr);
                std::tm local{};
                // The offset is worked out for this very moment, so it follows daylight saving;
                // two hours east gives 7200.
                localtime_r(&now, &local);
                return int64_t(local.tm_gmtoff);
            }};
}

WallClockSource WallClockSource::Fixed(int64_t utcSeconds, int64_t offsetSeconds) {
    return {[utcSeconds] { return utcSeconds; }, [offsetSeconds] { return offsetSeconds; }};
}

namespace WallClock {
int64_t UtcNow() {
    return TimeServices::current().clock().utcNow();
}
int64_t LocalOffset() {
    return TimeServices::current().clock().localOffset();
}
int64_t LocalNow() {
    return UtcNow() + LocalOffset();
}
void SetSource(WallClockSource source) {
    // Replaces the clock of the current world only.
    TimeServices::current().clock() = std::move(source);
}
} // namespace WallClock

} // namespace Engine
