#pragma once
// What both reward calendars do with a claimed prize: log its unit and amount, pay the coins
// into the wallet, add them to "MY_REWARD_KEY" and rewrite the balances.

#include "packages/rewardcalendar/Reward.h"

void BookCalendarPrize(const RewardCalendar::Reward& prize);
