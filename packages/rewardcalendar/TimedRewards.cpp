/*
 * Runs one shared timer for all rewards, measured from a single stored claim time. Claim() puts
 * the chosen index in m_pending, and FrameAnimate() stores the time and raises the event once the
 * claim is due. IsReady() is false in between.
 */
#include "packages/rewardcalendar/TimedRewards.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"

#include <algorithm>

namespace RewardCalendar {

TimedRewards& TimedRewards::instance() {
    return Engine::World::current().GetSystem<TimedRewards>();
}

Reward TimedRewards::GetReward(int index) const {
    if (index < 0 || index >= int(rewards.size())) {
        Engine::Log::Error("[REWARDS] No timed reward at index " + std::to_string(index));
        return {};
    }
    return rewards[size_t(index)];
}

int64_t TimedRewards::SecondsUntilReady() const {
    const std::optional<int64_t> last = ReadClaimTime(k_LastClaimKey);
    if (!last)
        return 0;
    // With a last claim at 1000, an interval of 14400 and the clock at 5000, 10400 seconds remain.
    return std::max<int64_t>(0, *last + intervalSeconds - Engine::WallClock::UtcNow());
}

bool TimedRewards::IsReady() const {
    if (m_pending)
        return false;
    const std::optional<int64_t> last = ReadClaimTime(k_LastClaimKey);
    // Compared as an elapsed time so a clock set back does not count as ready.
    return !last || Engine::WallClock::UtcNow() - *last >= intervalSeconds;
}

bool TimedRewards::Claim(int index) {
    // Checked before the timer, so a bad index is logged even while the timer still runs.
    if (index < 0 || index >= int(rewards.size())) {
        Engine::Log::Error("[REWARDS] No timed reward at index " + std::to_string(index));
        return false;
    }
    if (!IsReady())
        return false;
    m_pending = PendingClaim::Make(index);
    return true;
}

void TimedRewards::FrameAnimate(float) {
    if (!m_pending || !m_pending->isDue())
        return;
    // The copy outlives reset(), and the time is stored before listeners run.
    const PendingClaim claim = *m_pending;
    m_pending.reset();
    WriteClaimTime(k_LastClaimKey, claim.claimedAt);
    onClaimPrize.Raise(claim.value);
}

} // namespace RewardCalendar
