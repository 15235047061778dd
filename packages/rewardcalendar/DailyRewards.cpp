/*
 * Works out from two stored values, the time of the last claim and its day number, which day can
 * be claimed now. Claim() only fills m_pending; FrameAnimate() later stores both values and raises
 * the event. While m_pending is set, availableDay() answers 0, which blocks a second claim.
 */
#include "packages/rewardcalendar/DailyRewards.h"

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"

#include <algorithm>

namespace RewardCalendar {

namespace {
constexpr int64_t k_SecondsPerDay = 86400;

// Rounds down where plain division rounds towards zero: -1 / 86400 gives 0 with a remainder, so
// the result becomes -1. Correct for positive b only.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t LocalDayOf(int64_t utcSeconds) {
    return FloorDiv(utcSeconds + Engine::WallClock::LocalOffset(), k_SecondsPerDay);
}
} // namespace

DailyRewards& DailyRewards::instance() {
    return Engine::World::current().GetSystem<DailyRewards>();
}

Reward DailyRewards::GetReward(int day) const {
    if (day < 1 || day > int(rewards.size())) {
        Engine::Log::Error("[REWARDS] No daily reward for day " + std::to_string(day));
        return {};
    }
    return rewards[size_t(day - 1)];
}

int DailyRewards::lastClaimedDay() const {
    return ReadClaimTime(k_LastClaimKey) ? Engine::Prefs().GetInt(k_LastDayKey) : 0;
}

int DailyRewards::availableDay() const {
    if (m_pending || rewards.empty())
        return 0;
    const std::optional<int64_t> last = ReadClaimTime(k_LastClaimKey);
    if (!last)
        return 1;
    const int64_t today = LocalDayOf(Engine::WallClock::UtcNow());
    const int64_t claimedDay = LocalDayOf(*last);
    if (today <= claimedDay)
        return 0;
    if (today > claimedDay + 1)
        return 1; // missed a day: the streak starts over
    // With seven rewards, a stored 7 gives 8, which is out of range and wraps to 1.
    const int next = lastClaimedDay() + 1;
    return next >= 1 && next <= int(rewards.size()) ? next : 1;
}

bool DailyRewards::Claim() {
    if (rewards.empty())
        Engine::Log::Error("[REWARDS] The daily rewards calendar has no rewards");
    const int day = availableDay();
    if (day == 0)
        return false;
    m_pending = PendingClaim::Make(day);
    return true;
}

int64_t DailyRewards::SecondsUntilNextClaim() const {
    const std::optional<int64_t> last = ReadClaimTime(k_LastClaimKey);
    if (!last || CanClaim())
        return 0;
    // Local midnight, moved back to UTC: local day 10 with an offset of 3600 gives 11 * 86400 -
    // 3600 = 946800.
    const int64_t nextMidnightUtc =
        (LocalDayOf(*last) + 1) * k_SecondsPerDay - Engine::WallClock::LocalOffset();
    return std::max<int64_t>(0, nextMidnightUtc - Engine::WallClock::UtcNow());
}

void DailyRewards::FrameAnimate(float) {
    if (!m_pending || !m_pending->isDue())
        return;
    // Copied because reset() destroys the original; cleared and stored before raising, so
    // listeners already see the new state.
    const PendingClaim claim = *m_pending;
    m_pending.reset();
    WriteClaimTime(k_LastClaimKey, claim.claimedAt);
    Engine::Prefs().SetInt(k_LastDayKey, claim.value);
    onClaimPrize.Raise(claim.value);
}

} // namespace RewardCalendar
