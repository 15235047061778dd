#include "rewards/IntegrationDailyRewards.h"

#include "packages/rewardcalendar/DailyRewards.h"
#include "rewards/CalendarPrize.h"

void IntegrationDailyRewards::OnEnable() {
    m_claims = RewardCalendar::DailyRewards::instance().onClaimPrize.Subscribe(
        *this, [this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnDisable() {
    m_claims.Reset();
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    BookCalendarPrize(RewardCalendar::DailyRewards::instance().GetReward(day));
}
