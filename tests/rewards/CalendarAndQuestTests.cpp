/*
 * Checks how rewards reach the player: calendar claims, gift buttons and quest messages pay coins
 * into the wallet, and starting the game schedules a reminder and may ask for a store review. The
 * calendar and quest tests run on MenuFixture, whose Build supplies the wallet, while StartUpTest
 * needs only a bare TestWorld. A claim or message is followed by a few stepped frames before the
 * wallet, the saved total, the toast or the log is read.
 */
#include "MenuFixture.h"

#include "data/PreferenceKeys.h"
#include "packages/mobile/MobileServices.h"
#include "packages/quests/MessageSystem.h"
#include "packages/review/ReviewManager.h"
#include "packages/rewardcalendar/DailyRewards.h"
#include "packages/rewardcalendar/TimedRewards.h"
#include "rewards/CoinsRecieve.h"
#include "rewards/GiftButton.h"
#include "rewards/IntegrationDailyRewards.h"
#include "rewards/IntegrationTimedRewards.h"
#include "rewards/PremiumFeaturesManager.h"
#include "rewards/Reviews.h"
#include "ui/menus/Toast.h"

using namespace RewardsTest;
using RewardCalendar::DailyRewards;
using RewardCalendar::TimedRewards;

namespace {

class CalendarTest : public MenuFixture {
protected:
    void SetUp() override {
        Build();
        auto& object = Engine::CreateObject("Calendars");
        daily = &object.AddComponent<IntegrationDailyRewards>();
        timed = &object.AddComponent<IntegrationTimedRewards>();
        // Known reward lists replace whatever the calendars hold, so the tests can name exact
        // amounts. The frame after them lets the new components start before the first claim.
        DailyRewards::instance().rewards = {{"Coins", 30}};
        TimedRewards::instance().rewards = {{"Coins", 5}, {"Coins", 20}};
        test.StepFrames(1);
    }
    IntegrationDailyRewards* daily = nullptr;
    IntegrationTimedRewards* timed = nullptr;
};

TEST_F(CalendarTest, BothCalendarsPayTheWalletAndAddToTheRunningTotal) {
    ASSERT_TRUE(DailyRewards::instance().Claim());
    test.StepFrames(2);
    EXPECT_EQ(wallet->GetCurrency(), 30);
    EXPECT_EQ(PreferenceKeys::MyRewardKey.Get(), 30);
    EXPECT_TRUE(test.log().Contains("Coins"));

    // The index counts from zero: 1 is the reward of 20, which makes 50 with the 30 already paid.
    ASSERT_TRUE(TimedRewards::instance().Claim(1));
    test.StepFrames(2);
    EXPECT_EQ(wallet->GetCurrency(), 50);
    EXPECT_EQ(PreferenceKeys::MyRewardKey.Get(), 50);
    // The title has no label for the amount here, so both payouts went through without one to
    // write to.
    EXPECT_EQ(title->currencyText.get(), nullptr);

    // The total is on disk at once: a restart reads it back.
    test.Restart();
    EXPECT_EQ(PreferenceKeys::MyRewardKey.Get(), 50);
}

TEST_F(CalendarTest, ADisabledIntegrationBooksNothing) {
    daily->SetEnabled(false);
    timed->SetEnabled(false);
    // The claims still succeed, because the calendars work by themselves. Booking the coins is the
    // integrations' part, and that alone stops when they are disabled.
    ASSERT_TRUE(DailyRewards::instance().Claim());
    ASSERT_TRUE(TimedRewards::instance().Claim(0));
    test.StepFrames(2);
    EXPECT_EQ(wallet->GetCurrency(), 0);
    EXPECT_EQ(PreferenceKeys::MyRewardKey.Get(), 0);
}

TEST_F(CalendarTest, GiftButtonsSayWhatTheyPayWhenTheyAreReadyAndWhyTheyRefuse) {
    auto& toastObject = Engine::CreateObject("Toast");
    // The toast is not handed to the button; the messages below show that the button reaches it by
    // itself.
    auto& toast = toastObject.AddComponent<Core::UI::Toast>();
    toast.text = AddLabel(toastObject, "Text");
    auto& buttonObject = Engine::CreateObject("DailyGift");
    auto& gift = buttonObject.AddComponent<GiftButton>();
    gift.caption = AddLabel(buttonObject, "Caption");
    test.StepFrames(1);
    EXPECT_EQ(gift.caption->text, "Daily Gift: 30 Coins");

    gift.Claim();
    test.StepFrames(2);
    EXPECT_EQ(wallet->GetCurrency(), 30);
    EXPECT_EQ(toast.message(), "+30 Coins") << "the payout is announced";

    // Refused the same day: nothing paid, and the toast says when the next one comes.
    test.SetUtcNow(Engine::Testing::TestWorld::k_Now + 3600);
    // Gives the caption time to change from the reward to the countdown.
    test.StepSeconds(0.5f);
    // A copy, since the caption goes on counting. No frame passes before the claim, so the toast
    // must show the same time as this text.
    const std::string waiting = gift.caption->text;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix; a missing one gives npos.
    EXPECT_EQ(waiting.rfind("Daily Gift in ", 0), 0u) << waiting;
    gift.Claim();
    test.StepFrames(2);
    EXPECT_EQ(wallet->GetCurrency(), 30);
    EXPECT_EQ(toast.message(), "Next " + waiting);
    EXPECT_TRUE(toast.isShowing());
    test.StepSeconds(Core::UI::Toast::k_Seconds + 0.1f);
    EXPECT_FALSE(toast.isShowing());
}

TEST(GiftClock, ShortWaitsShowMinutesLongOnesHours) {
    // The hours appear from 3600 seconds on. The first part is not padded, the later ones always
    // have two digits, and a wait already over shows as zero rather than negative.
    EXPECT_EQ(ClockText(0), "0:00");
    EXPECT_EQ(ClockText(65), "1:05");
    EXPECT_EQ(ClockText(3600), "1:00:00");
    EXPECT_EQ(ClockText(23 * 3600 + 59 * 60 + 9), "23:59:09");
    EXPECT_EQ(ClockText(-5), "0:00");
}

struct QuestCase {
    // Also becomes part of the test's name, which GoogleTest limits to letters, digits and
    // underscores and wants unique.
    const char* name;
    const char* message;
    Quests::MessageValue value;
    // What the wallet holds afterwards, which for a drop is 0 although the log names an amount.
    std::int32_t coins;
    const char* logged;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of QuestCase.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const QuestCase& c, std::ostream* os) {
    *os << c.name;
}

class QuestCoinTest : public MenuFixture, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(QuestCoinTest, GetPaysAndDropOnlyLogs) {
    const QuestCase& c = GetParam();
    Build();
    Engine::CreateObject("Quests").AddComponent<CoinsRecieve>();
    test.StepFrames(1);
    Quests::MessageSystem::Send(nullptr, nullptr, c.message, "Coin", {c.value});
    // The same message about something other than coins: it must neither pay its 1000 nor add a
    // second log line.
    Quests::MessageSystem::SendMessage(nullptr, nullptr, c.message, "Wand", 1000);
    test.StepFrames(2);
    EXPECT_EQ(wallet->GetCurrency(), c.coins);
    EXPECT_TRUE(test.log().Contains(c.logged));
    EXPECT_EQ(test.log().Count("Coins Recieved"), 1);
}

// A text value is not read as a number: "5" counts as one coin. The smallest int tests the sign
// change of a drop, since 2147483648 is one more than a 32-bit int can hold and the amount has to
// be negated in a wider type.
INSTANTIATE_TEST_SUITE_P(
    Messages, QuestCoinTest,
    ::testing::Values(QuestCase{"GetInt", "Get", 5, 5, "5 Coins Recieved"},
                      QuestCase{"GetText", "Get", std::string("5"), 1, "1 Coins Recieved"},
                      QuestCase{"DropInt", "Drop", 20, 0, "-20 Coins Recieved"},
                      QuestCase{"DropText", "Drop", std::string("x"), 0, "-1 Coins Recieved"},
                      QuestCase{"DropSmallestInt", "Drop", INT32_MIN, 0,
                                "2147483648 Coins Recieved"}),
    [](const ::testing::TestParamInfo<QuestCase>& info) { return std::string(info.param.name); });

class StartUpTest : public ::testing::Test {
protected:
    Engine::Testing::TestWorld test;
    Mobile::MobileServices& services() { return Mobile::MobileServices::instance(); }
};

TEST_F(StartUpTest, StartingMovesTheReminderToADayAndASecondFromNow) {
    services().notifications().SetBadgeNumber(2);
    // The second pass is a second start with the first reminder still pending. It must replace
    // that one, so the list stays at one entry.
    for (int start = 0; start < 2; ++start) {
        auto& manager = Engine::CreateObject("Premium").AddComponent<PremiumFeaturesManager>();
        (void)manager;
        test.StepFrames(1);
        ASSERT_EQ(services().notifications().pending().size(), 1u);
        const Mobile::LocalNotification& n = services().notifications().pending()[0].notification;
        EXPECT_EQ(n.title, "Saddle up for Adventure");
        EXPECT_EQ(n.body, "Ride to Adventure! Experience the Ultimate Manehaven Today!");
        // A day is 86400 seconds, and the reminder comes one second after it.
        EXPECT_EQ(n.fireTimeUtc, Engine::Testing::TestWorld::k_Now + 86401);
        EXPECT_EQ(n.userInfo.at("newUpdate"), "true");
        // One more than the badge of 2 set above. The second start gives 3 again, so scheduling
        // does not itself raise the current badge.
        EXPECT_EQ(n.badge, 3);
    }
    EXPECT_TRUE(services().isInitialized());
    EXPECT_TRUE(PremiumFeaturesManager::Instance());
}

TEST_F(StartUpTest, WithoutPremiumFeaturesNothingIsScheduled) {
    Engine::SceneObject& object = Engine::CreateObject("Premium");
    // The component is added while the object is inactive, so the flag is already off when it
    // starts. On an active object it could start with its default first.
    object.SetActive(false);
    object.AddComponent<PremiumFeaturesManager>().enablePremiumFeatures = false;
    object.SetActive(true);
    test.StepFrames(1);
    EXPECT_FALSE(services().isInitialized());
    EXPECT_TRUE(services().notifications().pending().empty());
}

TEST_F(StartUpTest, AReviewIsLaunchedOnlyAfterAGoodRequest) {
    // Announced before the call, because the warning is expected here and comes from asking with
    // no Reviews component in the scene.
    test.ExpectWarning("[REVIEW] No Reviews component: no review requested");
    Reviews::RequestStoreReview();
    EXPECT_TRUE(test.log().Contains("[REVIEW] No Reviews component"));

    Engine::CreateObject("Reviews").AddComponent<Reviews>();
    test.StepFrames(1);
    Review::ReviewManager& reviews = Review::ReviewManager::instance();
    reviews.settings.requestFails = true;
    Reviews::RequestStoreReview();
    test.StepSeconds(2);
    EXPECT_EQ(reviews.launchCount(), 0);
    reviews.settings.requestFails = false;
    Reviews::RequestStoreReview();
    test.StepSeconds(2);
    // Exactly one launch: the request that failed earlier is not made up for later.
    EXPECT_EQ(reviews.launchCount(), 1);
}

} // namespace
