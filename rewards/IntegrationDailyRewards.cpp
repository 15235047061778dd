/*
 * Books claimed daily prizes by way of the calendar's claim event.
 */
#include "rewards/IntegrationDailyRewards.h"

#include "packages/rewardcalendar/DailyRewards.h"
#include "rewards/CalendarPrize.h"

void IntegrationDailyRewards::OnEnable() {
    m_claims = RewardCalendar::DailyRewards::instance().onClaimPrize.Subscribe(
        *this, &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}

void IntegrationDailyRewards::OnDisable() {
    m_claims.Disconnect();
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    // The event carries only the day, so its reward is looked up here before it is booked.
    BookCalendarPrize(RewardCalendar::DailyRewards::instance().GetReward(day));
}
