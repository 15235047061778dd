#pragma once
// The timed rewards: a timer of `intervalSeconds`; once it has run out the player picks one of
// `rewards` by index, and the timer starts again from that claim.
//
// Contracts:
// - One per world: TimedRewards::instance(); listeners subscribe to `onClaimPrize` as for
//   DailyRewards.
// - Claim(index) books that prize when the timer is ready; the claim is recorded and
//   `onClaimPrize(index)` raised once, on a later frame (the frame's animation phase). Until
//   then no other claim is possible. A claim the world ends before delivering is lost unpaid.
// - The first claim is ready at once. The timer follows the injected wall clock in UTC; a
//   clock set back before the last claim keeps it waiting until last claim + interval.
// - The state lives in its own preference key, prefixed "RewardCalendar.Timed.".

#include "engine/scene/Events.h"
#include "engine/scene/WorldSystem.h"
#include "packages/rewardcalendar/ClaimRecord.h"
#include "packages/rewardcalendar/Reward.h"

#include <optional>
#include <vector>

namespace RewardCalendar {

class TimedRewards : public Engine::WorldSystem {
public:
    static constexpr const char* k_LastClaimKey = "RewardCalendar.Timed.LastClaim"; // UTC text

    static TimedRewards& instance();

    std::vector<Reward> rewards = {{"Coins", 50}, {"Coins", 100}, {"Coins", 200}};
    int64_t intervalSeconds = 4 * 3600;
    /// Raised with the claimed reward's index (0-based).
    Engine::Event<int> onClaimPrize;

    /// The prize at an index (0-based); out of range: logged, and an empty reward of 0.
    Reward GetReward(int index) const;
    bool IsReady() const;
    /// 0 when ready.
    int64_t SecondsUntilReady() const;
    /// False when the timer is not ready or the index has no reward (logged).
    bool Claim(int index);

    void FrameAnimate(float dt) override;

private:
    std::optional<PendingClaim> m_pending;
};

} // namespace RewardCalendar
