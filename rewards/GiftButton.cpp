/*
 * Shows and claims one prize of either reward calendar. SecondsLeft is the shared gate: CaptionNow
 * chooses between prize and countdown by it, and Claim refuses while it is above zero. Update
 * redraws the caption about every quarter second of unscaled time.
 */
#include "rewards/GiftButton.h"

#include "engine/time/Time.h"
#include "packages/rewardcalendar/DailyRewards.h"
#include "packages/rewardcalendar/TimedRewards.h"
#include "ui/menus/Toast.h"

#include <algorithm>
#include <cstdio>

using RewardCalendar::DailyRewards;
using RewardCalendar::TimedRewards;

std::string ClockText(std::int64_t seconds) {
    // Negative input counts as 0 and gives "0:00". 3599 gives "59:59" and 3600 gives "1:00:00";
    // hours do not roll over into days, so 90000 gives "25:00:00".
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                      int(seconds / 60 % 60), int(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%d:%02d", int(seconds / 60), int(seconds % 60));
    return text;
}

std::int64_t GiftButton::SecondsLeft() const {
    // Zero is kept for "can be claimed now". If the calendar refuses a claim but reports 0
    // seconds, max raises the wait to 1, so the caption does not offer a prize that cannot be
    // taken yet.
    if (calendar == Calendar::Daily)
        return DailyRewards::instance().CanClaim()
                   ? 0
                   : std::max<std::int64_t>(1, DailyRewards::instance().SecondsUntilNextClaim());
    // Readiness is asked of the timed calendar as a whole; timedIndex only selects the prize.
    return TimedRewards::instance().IsReady()
               ? 0
               : std::max<std::int64_t>(1, TimedRewards::instance().SecondsUntilReady());
}

std::string GiftButton::PrizeText() const {
    const RewardCalendar::Reward prize =
        calendar == Calendar::Daily
            ? DailyRewards::instance().GetReward(DailyRewards::instance().availableDay())
            : TimedRewards::instance().GetReward(timedIndex);
    return std::to_string(prize.amount) + " " + prize.unit;
}

std::string GiftButton::CaptionNow() const {
    const std::int64_t left = SecondsLeft();
    return left > 0 ? title + " in " + ClockText(left) : title + ": " + PrizeText();
}

void GiftButton::Claim() {
    const std::int64_t left = SecondsLeft();
    if (left > 0) {
        Core::UI::Toast::Post("Next " + title + " in " + ClockText(left));
        return;
    }
    const bool booked = calendar == Calendar::Daily ? DailyRewards::instance().Claim()
                                                    : TimedRewards::instance().Claim(timedIndex);
    // A claim booked a moment ago is still on its way; its payout is announced when it lands.
    if (!booked)
        Core::UI::Toast::Post(title + " is on its way");
    Refresh();
}

void GiftButton::Start() {
    Refresh();
}

void GiftButton::Update() {
    m_sinceRefresh += Engine::Time::unscaledDeltaTime();
    if (m_sinceRefresh >= 0.25f)
        Refresh();
}

void GiftButton::Refresh() {
    // Reset here rather than in Update, so a refresh after a claim also restarts the interval.
    m_sinceRefresh = 0;
    if (caption)
        caption->text = CaptionNow();
}
