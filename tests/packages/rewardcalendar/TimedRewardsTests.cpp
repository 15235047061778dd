/*
 * Claims timed rewards against a settable clock and checks that each accepted claim is announced
 * on a later frame and starts the interval again. Readiness comes from the stored time of the last
 * claim, whichever reward was taken.
 */
#include "packages/rewardcalendar/TimedRewards.h"

#include "engine/platform/PreferenceStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using RewardCalendar::TimedRewards;

TEST(TimedRewards, ClaimsArriveOnALaterFrameAndRestartTheTimer) {
    TestWorld tw;
    tw.ExpectError("[REWARDS] No timed reward at index 3");
    TimedRewards& timed = TimedRewards::instance();
    timed.intervalSeconds = 3600;
    std::vector<int> claimed;
    auto subscription = timed.onClaimPrize.Subscribe([&](int i) { claimed.push_back(i); });

    EXPECT_TRUE(timed.IsReady()) << "the first claim is ready at once";
    // A refused index does not take up the waiting claim, so Claim(1) still succeeds.
    EXPECT_FALSE(timed.Claim(3));
    EXPECT_TRUE(tw.log().Contains("[REWARDS] No timed reward at index 3"));
    ASSERT_TRUE(timed.Claim(1));
    EXPECT_FALSE(timed.Claim(0)) << "one claim waits already";
    EXPECT_TRUE(claimed.empty());
    tw.StepFrames(2);
    EXPECT_EQ(claimed, (std::vector<int>{1}));
    EXPECT_EQ(timed.GetReward(1).amount, 100);
    EXPECT_EQ(Prefs().GetString("RewardCalendar.Timed.LastClaim"),
              std::to_string(TestWorld::k_Now));

    struct Case {
        int64_t elapsed;
        bool ready;
        int64_t secondsLeft;
    };
    // A clock set back by 60 seconds lengthens the wait to 3600 + 60. The ready case must come
    // last, because the clock stays there for the claim below.
    for (Case c : {Case{3599, false, 1}, Case{-60, false, 3660}, Case{3600, true, 0}}) {
        tw.SetUtcNow(TestWorld::k_Now + c.elapsed);
        EXPECT_EQ(timed.IsReady(), c.ready) << c.elapsed;
        EXPECT_EQ(timed.SecondsUntilReady(), c.secondsLeft) << c.elapsed;
    }
    ASSERT_TRUE(timed.Claim(2));
    tw.StepFrames(1);
    EXPECT_EQ(claimed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(timed.IsReady());
}
