/*
 * Drives the mobile services in a world stepped by hand, with the outcomes chosen through
 * mobile.settings. A request returns at once and its answer comes later as an event, so a test
 * makes the call, checks that nothing has arrived, steps time and compares what was recorded. The
 * fixture turns video and purchase events into strings in one list, which Answers empties for each
 * check. Videos, purchases and notifications are refused or fail until Initialize has been called,
 * and the store needs the response delay on top of that.
 */
#include "packages/mobile/MobileServices.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Engine;
using namespace Engine::Testing;
using namespace Mobile;
using Engine::FrameCapture;
using Engine::FramePicture;
using Engine::FrameSource;

namespace {
// Buys from its Update, as a shop button would.
struct BuyButton : Component {
    // 0 stands for not pressed yet, so the first update has to fall on a frame whose count is
    // above 0; otherwise the button would buy again on the next one.
    uint64_t pressedFrame = 0;
    void Update() override {
        if (pressedFrame == 0) {
            pressedFrame = Time::frameCount();
            MobileServices::instance().purchasing().Purchase("coins_1000");
        }
    }
};

// Members are built in this order and destroyed in reverse: the world exists before the services
// are fetched, and the tokens go before the event list that their callbacks write to.
struct MobileFixture : ::testing::Test {
    TestWorld tw;
    MobileServices& mobile = MobileServices::instance();
    std::vector<std::string> events;
    std::vector<Event<const std::string&, const std::string&, bool>::Subscription> videoTokens;
    std::vector<Event<const Product&>::Subscription> productTokens;
    Event<const Product&, const std::string&>::Subscription failedToken;

    // Subscribes before the test body runs, so no answer can slip past. Each event becomes one
    // string, such as "video Default/Shop completed", and the list keeps the order of arrival.
    void SetUp() override {
        videoTokens.push_back(mobile.rewardedVideos().onRewardedVideoCompleted.Subscribe(
            [this](const std::string& network, const std::string& placement, bool completed) {
                events.push_back("video " + network + "/" + placement +
                                 (completed ? " completed" : " closed"));
            }));
        productTokens.push_back(mobile.purchasing().onPurchaseCompleted.Subscribe(
            [this](const Product& p) { events.push_back("completed " + p.name); }));
        productTokens.push_back(mobile.purchasing().onPurchaseDeferred.Subscribe(
            [this](const Product& p) { events.push_back("deferred " + p.name); }));
        failedToken = mobile.purchasing().onPurchaseFailed.Subscribe(
            [this](const Product& p, const std::string& reason) {
                events.push_back("failed " + p.name + " " + reason);
            });
    }
    // The events that arrive within the response delay (0.5 s) and not before 0.45 s of it.
    std::vector<std::string> Answers() {
        // Clearing first drops whatever was recorded during the call itself, so a test that cares
        // about that has to look at events before it calls this.
        events.clear();
        tw.StepSeconds(0.45f);
        // events.front() is evaluated only when the check fails, which is when the list has an
        // element.
        EXPECT_TRUE(events.empty()) << "answered too early: " << events.front();
        // 0.45 s and then 0.45 + 0.1 = 0.55 s bracket the delay from both sides. A test that
        // changes responseSeconds cannot use this helper as it stands.
        tw.StepSeconds(0.1f);
        // Hands the list over and leaves events empty, so a later check sees only what arrives
        // after this.
        return std::exchange(events, {});
    }
    // Initialize only starts things: the store connects after the response delay, so time is
    // stepped past 0.5 s before a test can count on it.
    void InitializeAndConnect() {
        mobile.Initialize();
        tw.StepSeconds(0.55f);
    }
};
} // namespace

TEST_F(MobileFixture, RewardedVideosAnswerAfterTheDelayByNetworkOutcome) {
    // The warning is announced before the call that logs it.
    tw.ExpectWarning("[MOBILE] No rewarded video ready on Default for DefaultRewardedVideo");
    EXPECT_FALSE(mobile.rewardedVideos().IsRewardedVideoReady()) << "before initialising";
    EXPECT_FALSE(mobile.rewardedVideos().ShowRewardedVideo());
    EXPECT_TRUE(tw.log().Contains("[MOBILE] No rewarded video ready on Default"));

    mobile.Initialize();
    // An entry for a network overrides the general outcome: Second is not ready while Default is.
    // Further down it works the other way, with Fail in general and Complete for Second.
    mobile.settings.rewardedVideoByNetwork["Second"] = Outcome::NotReady;
    RewardedVideos& videos = mobile.rewardedVideos();
    EXPECT_TRUE(videos.IsRewardedVideoReady());
    EXPECT_FALSE(videos.IsRewardedVideoReady("Second", k_DefaultPlacement));

    Time::SetTimeScale(0); // a paused game still gets its answers
    ASSERT_TRUE(videos.ShowRewardedVideo("Shop"));
    EXPECT_TRUE(events.empty()) << "never inside the call";
    EXPECT_FALSE(videos.IsRewardedVideoReady()) << "one video at a time";
    EXPECT_EQ(Answers(), (std::vector<std::string>{"video Default/Shop completed"}));

    // With Fail the video can still be started and ShowRewardedVideo returns true; it ends as
    // closed instead of completed. A listener therefore has to look at the flag and not just at
    // the event.
    mobile.settings.rewardedVideo = Outcome::Fail;
    mobile.settings.rewardedVideoByNetwork["Second"] = Outcome::Complete;
    ASSERT_TRUE(videos.ShowRewardedVideo());
    EXPECT_EQ(Answers(), (std::vector<std::string>{"video Default/DefaultRewardedVideo closed"}));
    ASSERT_TRUE(videos.ShowRewardedVideo("Second", k_DefaultPlacement));
    EXPECT_EQ(Answers(), (std::vector<std::string>{"video Second/DefaultRewardedVideo completed"}));
}

TEST_F(MobileFixture, EveryPurchaseEndsInExactlyOneEvent) {
    // A purchase made before Initialize is not dropped: it fails through the ordinary event, after
    // the same delay as other answers.
    mobile.purchasing().Purchase("coins_1000");
    EXPECT_EQ(Answers(), (std::vector<std::string>{"failed coins_1000 PurchasingUnavailable"}));

    mobile.Initialize();
    EXPECT_FALSE(mobile.purchasing().IsInitialized()) << "the store connects later";
    tw.StepSeconds(0.55f);
    ASSERT_TRUE(mobile.purchasing().IsInitialized());

    struct Case {
        Outcome outcome;
        const char* expected;
    };
    for (Case c : {Case{Outcome::Complete, "completed spins_5"},
                   Case{Outcome::Fail, "failed spins_5 UserCancelled"},
                   Case{Outcome::Defer, "deferred spins_5"}}) {
        mobile.settings.purchase = c.outcome;
        mobile.purchasing().Purchase("spins_5");
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(Answers(), (std::vector<std::string>{c.expected}));
        // Another 2 s, four times the response delay, give a second event from the same purchase
        // the time to show up.
        tw.StepSeconds(2);
        EXPECT_TRUE(events.empty()) << "one event per purchase";
    }

    mobile.settings.purchase = Outcome::Complete;
    // The calls follow each other with no frame in between, so the first purchase is still pending
    // when the second is made, and the second fails for that reason. The answers arrive in the
    // order of the calls.
    mobile.purchasing().Purchase("coins_1000");
    mobile.purchasing().Purchase("coins_5000");
    mobile.purchasing().Purchase("");
    EXPECT_EQ(Answers(), (std::vector<std::string>{"completed coins_1000",
                                                   "failed coins_5000 ExistingPurchasePending",
                                                   "failed  ProductUnavailable"}));

    // The store had connected, yet this setting is enough to make it report otherwise, with no
    // frame stepped: readiness follows the current settings.
    mobile.settings.purchase = Outcome::NotReady;
    EXPECT_FALSE(mobile.purchasing().IsInitialized());
}

TEST_F(MobileFixture, AlertsAndTrackingAnswerOnALaterFrame) {
    std::vector<std::string> closed;
    auto alertToken = mobile.alerts().onAlertClosed.Subscribe(
        [&](const Alert& a, int button) { closed.push_back(a.title + ":" + a.buttons[button]); });
    std::vector<TrackingStatus> statuses;
    auto trackingToken = mobile.tracking().onTrackingAuthorization.Subscribe(
        [&](TrackingStatus s) { statuses.push_back(s); });

    mobile.alerts().ShowAlert("Service Unavailable", "Please check your internet connection.");
    // 5 is past the end of both button lists, and the last button is expected instead: index 1,
    // NO, for the second alert. The first alert is given no buttons and is answered with OK.
    mobile.settings.alertChoice = 5;
    mobile.alerts().ShowAlert("Sure?", "", {"YES", "NO"});
    mobile.settings.tracking = Outcome::Fail;
    mobile.tracking().RequestTrackingAuthorization();
    EXPECT_TRUE(closed.empty() && statuses.empty());
    ASSERT_EQ(mobile.alerts().shownAlerts().size(), 2u);
    EXPECT_EQ(mobile.alerts().shownAlerts()[0].message, "Please check your internet connection.");

    tw.StepSeconds(0.55f);
    EXPECT_EQ(closed, (std::vector<std::string>{"Service Unavailable:OK", "Sure?:NO"}));
    EXPECT_EQ(statuses, (std::vector<TrackingStatus>{TrackingStatus::Denied}));

    // A denial stands: asking again under an outcome that would otherwise allow tracking still
    // leaves Denied as the last status.
    mobile.settings.tracking = Outcome::Complete;
    mobile.tracking().RequestTrackingAuthorization();
    tw.StepSeconds(0.55f);
    EXPECT_EQ(statuses.back(), TrackingStatus::Denied) << "the player answers once";
}

TEST_F(MobileFixture, LocalNotificationsScheduleDeliverAndClear) {
    tw.ExpectWarning(
        "[MOBILE] Notifications are not available; \"Saddle up for Adventure\" was not scheduled");
    LocalNotifications& notes = mobile.notifications();
    // Due one second after the jump to k_Now + 86400 below, so it is still pending there and is
    // delivered in the step after. Its badge is one above the current number.
    LocalNotification reminder{"Saddle up for Adventure", "Ride!",
                               TestWorld::k_Now + 86401,  Repeat::None,
                               notes.badgeNumber() + 1,   {{"newUpdate", "true"}}};
    // An id of 0 means that nothing was scheduled; the first reminder accepted below gets 1.
    EXPECT_EQ(notes.Schedule(reminder), 0u) << "not initialised";
    EXPECT_TRUE(tw.log().Contains("\"Saddle up for Adventure\" was not scheduled"));

    mobile.Initialize();
    mobile.settings.notifications = Outcome::Fail;
    EXPECT_EQ(notes.Schedule(reminder), 0u) << "not permitted";
    mobile.settings.notifications = Outcome::Complete;

    EXPECT_EQ(notes.Schedule(reminder), 1u);
    // Cancelling empties the pending list but does not reset the ids, so the same reminder comes
    // back as 2.
    notes.CancelAllPending();
    EXPECT_TRUE(notes.pending().empty());
    EXPECT_EQ(notes.Schedule(reminder), 2u) << "ids are not reused";
    LocalNotification hourly{"Timer", "Ready", TestWorld::k_Now + 60, Repeat::Hourly, 0, {}};
    notes.Schedule(hourly);

    // The hourly notification falls due 60, 3660 and so on up to 82860 s after k_Now, 24 times
    // within this jump, but is delivered once. Its next time is the first one after the new clock:
    // 60 + 24 x 3600 = 86460 s.
    tw.SetUtcNow(TestWorld::k_Now + 86400);
    tw.StepFrames(1);
    ASSERT_EQ(notes.delivered().size(), 1u) << "the hourly one, once for the whole jump";
    EXPECT_EQ(notes.pending().size(), 2u);
    EXPECT_EQ(notes.pending()[1].notification.fireTimeUtc, TestWorld::k_Now + 86400 + 60);

    tw.SetUtcNow(TestWorld::k_Now + 86401);
    tw.StepFrames(1);
    ASSERT_EQ(notes.delivered().size(), 2u);
    EXPECT_EQ(notes.delivered()[1].id, 2u);
    EXPECT_EQ(notes.delivered()[1].notification.userInfo.at("newUpdate"), "true");
    EXPECT_EQ(notes.badgeNumber(), 1);
    // The reminder does not repeat, so delivery takes it off the pending list; the hourly one
    // stays on it.
    EXPECT_EQ(notes.pending().size(), 1u);
    notes.ClearDelivered();
    EXPECT_TRUE(notes.delivered().empty());
}

TEST_F(MobileFixture, AnswersNeverArriveInTheFrameOfTheCall) {
    InitializeAndConnect();
    // Even with no delay the answer has to wait for the next frame, so that a listener is not run
    // while the caller is still inside Purchase.
    mobile.settings.responseSeconds = 0;
    uint64_t answeredFrame = 0;
    auto token = mobile.purchasing().onPurchaseCompleted.Subscribe(
        [&](const Product&) { answeredFrame = Time::frameCount(); });
    // Created only once the store has connected, or its purchase would fail instead of completing.
    // The frames stepped until then also keep its first update away from frame 0.
    auto& button = CreateObject("Buy").AddComponent<BuyButton>();
    tw.StepFrames(3);
    ASSERT_NE(button.pressedFrame, 0u);
    EXPECT_EQ(answeredFrame, button.pressedFrame + 1);
}

TEST_F(MobileFixture, GameServiceResultsSurviveARestartAndDamagedLinesAreSkipped) {
    // Declares the board and achievements before Init, then waits for the sign-in. It runs once
    // before and once after Restart, and asks instance() for the services each time instead of
    // keeping a reference across the restart.
    auto signIn = [this]() -> GameServices& {
        GameServices& services = MobileServices::instance().gameServices();
        services.DeclareLeaderboard("Best");
        services.DeclareAchievement("Ten");
        services.DeclareAchievement("Hundred");
        services.Init();
        tw.StepSeconds(0.55f);
        return services;
    };
    GameServices& first = signIn();
    std::vector<ServicesView> views;
    auto viewToken = first.viewShown.Subscribe([&](ServicesView v) { views.push_back(v); });
    EXPECT_TRUE(first.ReportScore(42, "Best"));
    EXPECT_TRUE(first.ReportScore(7, "Best")); // not a best: kept at 42
    EXPECT_TRUE(first.UnlockAchievement("Ten"));
    first.ShowAchievements();
    EXPECT_TRUE(views.empty()); // answered on a later frame
    tw.StepFrames(1);
    EXPECT_EQ(views, std::vector<ServicesView>{ServicesView::Achievements});
    // Dropped before Restart, so that the subscription is not carried over into the new run.
    viewToken.Reset();

    // A board of another build and a damaged line: the first is kept, the second skipped.
    const auto file = tw.dataFolder() / GameServices::k_FileName;
    {
        // Old is well formed although this test never declares it, while the Best line has a word
        // where its number belongs. The stream closes at the end of the block, so the text is
        // written out before Restart.
        std::ofstream out(file, std::ios::app);
        out << "board\tOld\t5\nboard\tBest\tlots\n";
    }
    tw.Restart();
    tw.ExpectWarning("[MOBILE] Skipped a damaged line of the game services' results");
    GameServices& again = signIn();
    EXPECT_EQ(again.leaderboards().at("Best"), 42);
    EXPECT_TRUE(again.achievements().at("Ten"));
    EXPECT_FALSE(again.achievements().at("Hundred"));
    // Unlocking saves within the call, since the file is read straight after it. The saved text no
    // longer holds the damaged line, keeps the undeclared board, puts boards before achievements
    // and sorts the names within each group.
    EXPECT_TRUE(again.UnlockAchievement("Hundred"));
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "board\tBest\t42\nboard\tOld\t5\nachievement\tHundred\nachievement\tTen\n");
}

TEST_F(MobileFixture, InterstitialsAndBannersFollowTheirOutcome) {
    Advertising& ads = mobile.advertising();
    EXPECT_FALSE(ads.IsInterstitialReady()); // services not started
    InitializeAndConnect();
    std::vector<std::string> seen;
    auto a = ads.onInterstitialShown.Subscribe([&] { seen.push_back("shown"); });
    auto b = ads.onInterstitialClosed.Subscribe(
        [&](bool completed) { seen.push_back(completed ? "completed" : "closed"); });
    auto c = ads.onBannerShown.Subscribe([&] { seen.push_back("banner"); });
    auto d = ads.onBannerFailed.Subscribe([&] { seen.push_back("no banner"); });

    ASSERT_TRUE(ads.ShowInterstitial());
    EXPECT_FALSE(ads.ShowInterstitial()); // one at a time
    tw.StepFrames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"shown"});
    // An interstitial lasts about 3 s: it is still showing after these 2.9 s and has completed 0.2
    // s later.
    tw.StepSeconds(2.9f);
    EXPECT_TRUE(ads.isInterstitialShowing());
    tw.StepSeconds(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "completed"}));

    // With Fail the call still returns true, but closed is the only event that follows; shown is
    // not raised first.
    mobile.settings.interstitial = Outcome::Fail;
    seen.clear();
    ASSERT_TRUE(ads.ShowInterstitial());
    tw.StepSeconds(0.55f);
    EXPECT_EQ(seen, std::vector<std::string>{"closed"});
    mobile.settings.interstitial = Outcome::NotReady;
    EXPECT_FALSE(ads.ShowInterstitial());

    // A banner loads a response delay later; one hidden while loading never appears.
    seen.clear();
    ads.ShowBanner();
    tw.StepSeconds(0.55f);
    EXPECT_TRUE(ads.isBannerShown());
    // The second ShowBanner is hidden while it is still loading, so it must leave no event. The
    // third is made under NotReady and reports a failure, which leaves two entries in all: one
    // banner and one refusal.
    ads.HideBanner();
    ads.ShowBanner();
    ads.HideBanner();
    mobile.settings.banner = Outcome::NotReady;
    ads.ShowBanner();
    tw.StepSeconds(0.55f);
    EXPECT_FALSE(ads.isBannerShown());
    EXPECT_EQ(seen, (std::vector<std::string>{"banner", "no banner"}));
}

TEST_F(MobileFixture, StartingTheServicesSignsInToTheGameServicesALittleLater) {
    mobile.Initialize();
    EXPECT_FALSE(mobile.gameServices().IsUserSignedIn()) << "signed in inside the call";
    tw.StepSeconds(0.55f);
    EXPECT_TRUE(mobile.gameServices().IsUserSignedIn());
}

TEST_F(MobileFixture, SharingWritesThePictureIntoTheDataFolderOrSaysWhyNot) {
    std::vector<ShareResult> answers;
    auto token =
        mobile.sharing().onShared.Subscribe([&](const ShareResult& r) { answers.push_back(r); });
    FramePicture picture;
    // 2 x 2 pixels of 4 bytes each make the 16 bytes of rgba.
    picture.width = picture.height = 2;
    picture.rgba.assign(16, 200);

    // Headless nothing draws, so there is nothing to write the picture with.
    ASSERT_TRUE(mobile.sharing().ShareImage(picture, "Look!"));
    // ShareImage has returned true because the request was taken; that nothing can be written
    // comes out only with the answer. The warning is therefore announced before time is stepped.
    tw.ExpectWarning(std::string("[MOBILE] Cannot share the picture: ") +
                     FrameCapture::k_NotAvailable);
    EXPECT_TRUE(answers.empty()) << "answered inside the call";
    tw.StepSeconds(0.55f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].shared);
    EXPECT_EQ(answers[0].error, FrameCapture::k_NotAvailable);
    EXPECT_TRUE(answers[0].file.empty());

    // A window's writer: the PNG lands in shared/, named by the local date and time.
    auto source = std::make_shared<FrameSource>();
    // The test's own writer creates the folder first, since an ofstream does not make one, and
    // leaves a few bytes of text where a picture would go. Returning true reports success.
    source->write = [](const std::filesystem::path& file, const FramePicture&, std::string&) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "png";
        return true;
    };
    // From here on there is something to write with, so the same request that failed above is
    // expected to succeed.
    tw.world().GetSystem<FrameCapture>().Provide(source);
    answers.clear();
    ASSERT_TRUE(mobile.sharing().ShareImage(picture, "Look!"));
    EXPECT_FALSE(mobile.sharing().ShareImage(picture, "Again")) << "one share at a time";
    tw.StepSeconds(0.55f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].shared) << answers[0].error;
    EXPECT_EQ(answers[0].file, tw.dataFolder() / "shared" / "share-2027-01-15-080000.png");
    EXPECT_TRUE(std::filesystem::exists(answers[0].file));

    // The player closes the sheet, or there is no sheet: nothing is written.
    const struct {
        Outcome outcome;
        const char* error;
    } refusals[] = {{Outcome::Fail, "the share was cancelled"},
                    {Outcome::NotReady, "sharing is not available"}};
    for (const auto& refusal : refusals) {
        mobile.settings.sharing = refusal.outcome;
        answers.clear();
        ASSERT_TRUE(mobile.sharing().ShareImage(picture, "Look!"));
        tw.StepSeconds(0.55f);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].shared);
        EXPECT_EQ(answers[0].error, refusal.error);
    }
    // The -2 name is where another picture under the same date and time would be looked for. Its
    // absence shows that neither refusal wrote one.
    EXPECT_FALSE(
        std::filesystem::exists(tw.dataFolder() / "shared" / "share-2027-01-15-080000-2.png"));
}
