/*
 * Moves a settable clock through the daily reward calendar and checks which day can be claimed.
 * Claim accepts or refuses at once, while the prize event and the stored record follow on a later
 * frame, so a test has to step the world before it looks at either. The day depends on the stored
 * last claim and on the local date, and that record carries over from one claim to the next.
 */
#include "packages/rewardcalendar/DailyRewards.h"

#include "engine/platform/PreferenceStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using RewardCalendar::DailyRewards;

namespace {
constexpr int64_t k_Hour = 3600;
constexpr int64_t k_Day = 86400;
// 2027-01-15 00:00 UTC; TestWorld's clock starts at 08:00 that day.
constexpr int64_t k_Midnight = TestWorld::k_Now - 8 * k_Hour;

struct DailyFixture : ::testing::Test {
    TestWorld tw;
    std::vector<int> claimed;
    // Declared after tw and claimed, so it is built once both exist and is dropped before the list
    // its handler writes to.
    Event<int>::Subscription subscription = DailyRewards::instance().onClaimPrize.Subscribe(
        [this](int day) { claimed.push_back(day); });

    // Claims at this moment and lets the claim arrive; the claimed day, or 0.
    int ClaimAt(int64_t utc, int64_t localOffset = 0) {
        tw.SetUtcNow(utc, localOffset);
        claimed.clear();
        if (!DailyRewards::instance().Claim())
            return 0;
        tw.StepFrames(1);
        // 0 means refused; -1 means accepted but not delivered exactly once, so the two failures
        // look different in a test report.
        return claimed.size() == 1 ? claimed[0] : -1;
    }
};
} // namespace

TEST_F(DailyFixture, AClaimArrivesOnceOnALaterFrameAndIsKeptUnderItsOwnKeys) {
    DailyRewards& daily = DailyRewards::instance();
    EXPECT_EQ(daily.availableDay(), 1) << "a fresh installation";
    ASSERT_TRUE(daily.Claim());
    EXPECT_TRUE(claimed.empty()) << "never inside the call";
    EXPECT_FALSE(daily.Claim()) << "one claim waits already";
    EXPECT_FALSE(Prefs().HasKey(DailyRewards::k_LastClaimKey)) << "recorded on delivery";

    tw.StepFrames(3);
    EXPECT_EQ(claimed, (std::vector<int>{1}));
    EXPECT_EQ(daily.GetReward(1).unit, "Coins");
    EXPECT_EQ(daily.GetReward(1).amount, 100);
    EXPECT_FALSE(daily.Claim());
    // The clock stands at 08:00, which leaves 16 hours to midnight. The wait runs to the next
    // local day, not 24 hours from the claim.
    EXPECT_EQ(daily.SecondsUntilNextClaim(), 16 * k_Hour);

    // The keys are spelled out here instead of taken from the constants, so a changed key, which
    // would lose players' progress, fails the test.
    EXPECT_EQ(Prefs().GetString("RewardCalendar.Daily.LastClaim"),
              std::to_string(TestWorld::k_Now));
    EXPECT_EQ(Prefs().GetInt("RewardCalendar.Daily.LastDay"), 1);
    EXPECT_FALSE(Prefs().HasKey("LastRewardTime") || Prefs().HasKey("MY_REWARD_KEY"));

    tw.Restart(); // the calendar survives a restart
    EXPECT_EQ(DailyRewards::instance().lastClaimedDay(), 1);
    EXPECT_FALSE(DailyRewards::instance().CanClaim());
}

TEST_F(DailyFixture, DayBoundaries) {
    struct Step {
        int64_t utc;
        int64_t offset;
        int expectedDay; // 0: nothing to claim
        const char* why;
    };
    // The steps build on each other, so their order matters. For the shifted zone, the claim at
    // 23:00 UTC on day 2 reads as 01:00 on day 3 once the offset is two hours, the same local date
    // as now, so nothing is due. After the claim at 22:00 UTC on day 3, the jump to day 6 skips
    // two dates and the count returns to 1.
    const Step steps[] = {
        {k_Midnight + 8 * k_Hour, 0, 1, "first claim"},
        {k_Midnight + k_Day - 1, 0, 0, "23:59:59 the same day"},
        {k_Midnight + k_Day, 0, 2, "midnight: the next day"},
        {k_Midnight + 2 * k_Day + 23 * k_Hour, 0, 3, "late on the day after"},
        {k_Midnight + 2 * k_Day + 23 * k_Hour, 2 * k_Hour, 0,
         "same moment, two hours east: already tomorrow, but claimed there today"},
        {k_Midnight + 3 * k_Day + 22 * k_Hour, 2 * k_Hour, 4, "00:00 local, 22:00 UTC"},
        {k_Midnight + k_Day, 0, 0, "clock set back"},
        {k_Midnight + 6 * k_Day, 0, 1, "a missed day starts over"},
        {k_Midnight + 7 * k_Day, 0, 2, ""},
        {k_Midnight + 8 * k_Day, 0, 3, ""},
        {k_Midnight + 9 * k_Day, 0, 4, ""},
        {k_Midnight + 10 * k_Day, 0, 5, ""},
        {k_Midnight + 11 * k_Day, 0, 6, ""},
        {k_Midnight + 12 * k_Day, 0, 7, "the last day"},
        {k_Midnight + 13 * k_Day, 0, 1, "after the last day comes day 1"},
    };
    for (const Step& s : steps)
        EXPECT_EQ(ClaimAt(s.utc, s.offset), s.expectedDay) << s.why;
}

TEST_F(DailyFixture, BadDaysAndBadStoredTimes) {
    tw.ExpectError("[REWARDS] No daily reward for day 0");
    tw.ExpectError("[REWARDS] No daily reward for day 8");
    tw.ExpectError("[REWARDS] The daily rewards calendar has no rewards");
    DailyRewards& daily = DailyRewards::instance();
    // Days run from 1 to 7. Outside that range GetReward logs an error and gives an empty reward,
    // with amount 0 and no unit.
    EXPECT_EQ(daily.GetReward(0).amount, 0);
    EXPECT_EQ(daily.GetReward(8).unit, "");
    EXPECT_TRUE(tw.log().Contains("[REWARDS] No daily reward for day 8"));

    Prefs().SetString(DailyRewards::k_LastClaimKey, "yesterday");
    EXPECT_EQ(daily.availableDay(), 1) << "an unreadable time counts as never claimed";

    // Day 1 would be due at this point, so the refusal comes from the empty list.
    daily.rewards.clear();
    EXPECT_FALSE(daily.Claim());
    EXPECT_TRUE(tw.log().Contains("[REWARDS] The daily rewards calendar has no rewards"));
}
