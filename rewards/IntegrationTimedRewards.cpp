/*
 * Books claimed timed prizes by way of the calendar's claim event.
 */
#include "rewards/IntegrationTimedRewards.h"

#include "packages/rewardcalendar/TimedRewards.h"
#include "rewards/CalendarPrize.h"

void IntegrationTimedRewards::OnEnable() {
    m_claims = RewardCalendar::TimedRewards::instance().onClaimPrize.Subscribe(
        *this, &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

void IntegrationTimedRewards::OnDisable() {
    m_claims.Disconnect();
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
    // The event carries only the index, so its reward is looked up here before it is booked.
    BookCalendarPrize(RewardCalendar::TimedRewards::instance().GetReward(index));
}
