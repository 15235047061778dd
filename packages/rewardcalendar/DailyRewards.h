#pragma once
// The daily rewards calendar: one prize per local calendar day, day 1, 2, … of `rewards` on
// consecutive days; a missed day starts again at day 1, and after the last day comes day 1.
//
// Contracts:
// - One calendar per world: DailyRewards::instance(). Listeners keep their subscription
//   while enabled:
//     void OnEnable() override {
//         m_claim = DailyRewards::instance().onClaimPrize.Subscribe(*this, [this](int day) { … });
//     }
//     void OnDisable() override { m_claim.Reset(); }
// - Claim() books the prize of availableDay(); the claim is recorded and `onClaimPrize(day)`
//   raised once, on a later frame (the frame's animation phase). Until then no other claim is
//   possible. A claim the world ends before delivering is neither recorded nor paid.
// - Days follow the injected wall clock's local time (UTC now plus the local offset). A clock
//   set back before the last claim's day gives nothing until it passes that day again.
// - The calendar's state lives in its own preference keys, prefixed "RewardCalendar.Daily.".

#include "engine/scene/Events.h"
#include "engine/scene/WorldSystem.h"
#include "packages/rewardcalendar/ClaimRecord.h"
#include "packages/rewardcalendar/Reward.h"

#include <optional>
#include <vector>

namespace RewardCalendar {

class DailyRewards : public Engine::WorldSystem {
public:
    static constexpr const char* k_LastClaimKey = "RewardCalendar.Daily.LastClaim"; // UTC text
    static constexpr const char* k_LastDayKey = "RewardCalendar.Daily.LastDay";     // int

    static DailyRewards& instance();

    /// The prize of day 1 first.
    std::vector<Reward> rewards = {{"Coins", 100}, {"Coins", 150}, {"Coins", 200}, {"Coins", 250},
                                   {"Coins", 300}, {"Coins", 400}, {"Coins", 500}};
    /// Raised with the claimed day (1-based).
    Engine::Event<int> onClaimPrize;

    /// The prize of a day (1-based); out of range: logged, and an empty reward of 0.
    Reward GetReward(int day) const;
    /// The day a claim would give now; 0 when there is nothing to claim.
    int availableDay() const;
    bool CanClaim() const { return availableDay() > 0; }
    /// False when there is nothing to claim now.
    bool Claim();
    /// The last claimed day, 0 before the first claim.
    int lastClaimedDay() const;
    /// 0 when a claim is possible now.
    int64_t SecondsUntilNextClaim() const;

    void FrameAnimate(float dt) override;

private:
    std::optional<PendingClaim> m_pending;
};

} // namespace RewardCalendar
