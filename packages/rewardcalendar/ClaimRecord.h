#pragma once
// The moment of a calendar's last claim, kept in the preference store, and a claim waiting to
// be delivered on a later frame.
//
// Times are stored as decimal text of 64-bit UTC seconds, so they outlast 2038. A missing or
// unreadable value means "never claimed".

#include <cstdint>
#include <optional>
#include <string>

namespace RewardCalendar {

std::optional<int64_t> ReadClaimTime(const std::string& key);
void WriteClaimTime(const std::string& key, int64_t utcSeconds);

/// A claim booked by Claim(), handed to the listeners from `readyFrame` on.
struct PendingClaim {
    int value;         // day or reward index
    int64_t claimedAt; // UTC seconds
    uint64_t readyFrame;

    static PendingClaim Make(int value);
    bool isDue() const;
};

} // namespace RewardCalendar
