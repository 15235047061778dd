/*
 * Checks coin and spin purchases, the store's rows and buy button, and rewarded videos against the
 * MobileServices singleton, whose settings decide how long an answer takes and how it turns out. A
 * request and its answer are separate steps: a test starts a purchase or a video, calls Answer to
 * step past the delay, and then reads the wallet and the counters. StoreTest leaves the services
 * uninitialized so that a store that is not ready can be tested too, and its tests call
 * StartServices when they need one. VideoTest initializes them in its own SetUp.
 */
#include "MenuFixture.h"

#include "engine/scene/Template.h"
#include "packages/mobile/MobileServices.h"
#include "rewards/IAPButton.h"
#include "rewards/InAppPurchaser.h"
#include "rewards/RewardAdButton.h"
#include "rewards/RewardVideoButton.h"
#include "rewards/StoreUIController.h"

using namespace RewardsTest;
using Mobile::Outcome;
using Pack = InAppPurchaser::CoinPack;

namespace {

class StoreTest : public MenuFixture {
protected:
    void SetUp() override {
        Build();
        // Shorter than the 0.2 seconds that StartServices and Answer step, so one call of either
        // is enough for a response to arrive.
        services().settings.responseSeconds = 0.1f;
    }
    Mobile::MobileServices& services() { return Mobile::MobileServices::instance(); }
    // Must come before any purchase that is meant to go through. Its last check tells a store that
    // failed to start from a purchase that failed.
    void StartServices() {
        services().Initialize();
        test.StepSeconds(0.2f);
        ASSERT_TRUE(services().purchasing().IsInitialized());
    }
    // The packs and the listener are in place before the frame in which the component first runs.
    // All purchasers made here raise the same counter, so a second one that reacted to a purchase
    // would show up in completions.
    InAppPurchaser& MakePurchaser(std::vector<Pack> packs, const char* name = "Purchaser") {
        auto& p = Engine::CreateObject(name).AddComponent<InAppPurchaser>();
        p.coinPacks = std::move(packs);
        p.onPurchaseComplete.AddWiredListener([this] { ++completions; });
        test.StepFrames(1);
        return p;
    }
    void Answer() { test.StepSeconds(0.2f); }

    int completions = 0;
};

// coins and spins are the balances expected after the purchase; two zeros mean that the product
// pays nothing.
struct PurchaseCase {
    const char* name;
    std::vector<Pack> packs;
    const char* product;
    std::int32_t coins;
    std::int32_t spins;
};
// GoogleTest prints this name in failure messages instead of the raw bytes of the struct. It finds
// the function because it is in the same namespace as the type.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class PurchaseCompletedTest : public StoreTest,
                              public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseCompletedTest, PaysTheFirstPackOfTheProductOnce) {
    const PurchaseCase& c = GetParam();
    MakePurchaser(c.packs);
    StartServices();
    ASSERT_TRUE(InAppPurchaser::Instance()->Purchase(c.product));
    Answer();
    // The purchase completes once in every case, even for a product without a pack; only the
    // payout differs.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(wallet->GetCurrency(), c.coins);
    EXPECT_EQ(wallet->GetSpin(), c.spins);
}

// The coinValue of the spin pack is a number of spins: buying pack_10Spins adds 10 spins and no
// coins.
const std::vector<Pack> k_Packs = {
    {"coins_1000", "$0.99", 1000}, {"coins_5000", "$3.99", 5000}, {"pack_10Spins", "$1.99", 10}};

// With two packs of one name the first counts, so coins_x pays 100 and not 900 or 1000. The spin
// products pay only when listed: neither pack_99Spins nor an empty list gives any spins.
INSTANTIATE_TEST_SUITE_P(
    Products, PurchaseCompletedTest,
    ::testing::Values(
        PurchaseCase{"Unknown", k_Packs, "gems_100", 0, 0},
        PurchaseCase{"CoinPack", k_Packs, "coins_5000", 5000, 0},
        PurchaseCase{
            "DuplicateNames", {{"coins_x", "$1", 100}, {"coins_x", "$2", 900}}, "coins_x", 100, 0},
        PurchaseCase{"SpinPackPaysSpinsOnly", k_Packs, "pack_10Spins", 0, 10},
        PurchaseCase{"UnlistedSpins", k_Packs, "pack_99Spins", 0, 0},
        PurchaseCase{"NoPacks", {}, "pack_10Spins", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, OnlyTheRegisteredPurchaserPays) {
    MakePurchaser(k_Packs);
    StartServices();
    // Created after the store is ready, yet Instance still returns the first purchaser. If this
    // one reacted as well, the wallet would hold 2000 and completions would be 2.
    InAppPurchaser& second = MakePurchaser(k_Packs, "SecondPurchaser");
    (void)second;
    ASSERT_TRUE(InAppPurchaser::Instance()->Purchase("coins_1000"));
    Answer();
    EXPECT_EQ(wallet->GetCurrency(), 1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(StoreTest, AStoreThatIsNotReadyAlertsAndShowsNoPendingScreen) {
    MakePurchaser(k_Packs);
    // The services were never initialized here, so the shop's request ends in an alert at once and
    // the later Answer finds nothing to pay.
    shop->Purchase("coins_1000");
    EXPECT_FALSE(pending->activeSelf());
    ASSERT_EQ(services().alerts().shownAlerts().size(), 1u);
    EXPECT_EQ(services().alerts().shownAlerts()[0].title, "Service Unavailable");
    EXPECT_EQ(services().alerts().shownAlerts()[0].message,
              "Please check your internet connection.");
    Answer();
    EXPECT_EQ(wallet->GetCurrency(), 0);
}

TEST_F(StoreTest, EveryOutcomeHidesThePendingScreen) {
    MakePurchaser(k_Packs);
    StartServices();
    // Only Complete pays, so three purchases of coins_1000 leave 1000 coins. The pending screen
    // has to appear and vanish anew in each round.
    for (Outcome outcome : {Outcome::Complete, Outcome::Fail, Outcome::Defer}) {
        services().settings.purchase = outcome;
        shop->Purchase("coins_1000");
        EXPECT_TRUE(pending->activeSelf());
        Answer();
        EXPECT_FALSE(pending->activeSelf());
    }
    EXPECT_EQ(wallet->GetCurrency(), 1000);
    EXPECT_EQ(shop->currencyText->text, "1000");
}

TEST_F(StoreTest, RowsListThePacksInOrderAndEachBuysItsOwnProduct) {
    MakePurchaser(k_Packs);
    StartServices();
    // The controller finds these parts by name, as CoinValue, Button and Button/PriceString.
    // Renaming a child here leaves its row without that text or button.
    auto row = Engine::MakeTemplate("PackRow", [](Engine::SceneObject& root) {
        root.AddComponent<Engine::UI::RectTransform>();
        root.CreateChild("CoinValue").AddComponent<Engine::UI::Label>();
        Engine::SceneObject& button = root.CreateChild("Button");
        button.AddComponent<Engine::UI::RectTransform>();
        button.AddComponent<Engine::UI::Button>();
        button.CreateChild("PriceString").AddComponent<Engine::UI::Label>();
    });
    Engine::SceneObject& list = shop->sceneObject().CreateChild("List");
    list.AddComponent<Engine::UI::RectTransform>();
    auto& store = shop->sceneObject().AddComponent<StoreUIController>();
    store.coinPackTemplate = row;
    store.productList = list;
    // The rows are created in this frame, so the template and the list have to be assigned before
    // it.
    test.StepFrames(1);

    ASSERT_EQ(list.transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Engine::Transform& r = list.transform().GetChild(i);
        EXPECT_EQ(r.Find("CoinValue")->sceneObject().GetComponent<Engine::UI::Label>()->text,
                  std::to_string(k_Packs[size_t(i)].coinValue));
        EXPECT_EQ(
            r.Find("Button/PriceString")->sceneObject().GetComponent<Engine::UI::Label>()->text,
            k_Packs[size_t(i)].priceString);
    }
    // The shop's canvas starts disabled, so the page is opened before one of its buttons is
    // clicked.
    menu->ShowShopMenu();
    // Row 1 is coins_5000. A balance of 5000 shows that the row bought its own product and not the
    // first in the list.
    auto* second = list.transform()
                       .GetChild(1)
                       .Find("Button")
                       ->sceneObject()
                       .GetComponent<Engine::UI::Button>();
    ASSERT_TRUE(ui().Click(*second));
    Answer();
    EXPECT_EQ(wallet->GetCurrency(), 5000);
}

TEST_F(StoreTest, ARowTemplateWithoutItsPartsIsLoggedAndSkipped) {
    test.ExpectWarning("[STORE] Coin pack row BareRow has no Button");
    test.ExpectWarning("[STORE] Coin pack row BareRow has no Button/PriceString");
    test.ExpectWarning("[STORE] Coin pack row BareRow has no CoinValue");
    test.ExpectWarning("[STORE] No purchaser, row template or product list: no coin packs");
    MakePurchaser(k_Packs);
    // An empty template still yields one row per pack. Each of the three rows logs its missing
    // parts, which is why the price warning is counted three times.
    auto bare = Engine::MakeTemplate("BareRow", [](Engine::SceneObject&) {});
    Engine::SceneObject& list = shop->sceneObject().CreateChild("List");
    auto& store = shop->sceneObject().AddComponent<StoreUIController>();
    store.coinPackTemplate = bare;
    store.productList = list;
    // This controller gets no references at all and is the source of the fourth warning.
    auto& empty = Engine::CreateObject("NoTemplate").AddComponent<StoreUIController>();
    (void)empty;
    test.StepFrames(1);
    EXPECT_EQ(list.transform().childCount(), 3);
    EXPECT_EQ(test.log().Count("has no Button/PriceString"), 3);
    EXPECT_TRUE(test.log().Contains("[STORE] No purchaser, row template or product list"));
}

TEST_F(StoreTest, TheBuyButtonWaitsForTheStore) {
    auto& button = Engine::CreateObject("Buy").AddComponent<IAPButton>();
    auto& widget = button.sceneObject().AddComponent<Engine::UI::Button>();
    widget.interactable = false;
    button.rewardButton = widget;
    // The store is not initialized yet, so the button must stay disabled however long it waits.
    test.StepSeconds(1.5f);
    EXPECT_FALSE(widget.interactable);
    services().Initialize();
    // The store became ready long after the button started, so the button has to keep checking; a
    // single check at its start would leave it disabled.
    test.StepSeconds(1.2f);
    EXPECT_TRUE(widget.interactable);
}

class VideoTest : public StoreTest {
protected:
    void SetUp() override {
        // Runs first so that the short response time is set before the services initialize.
        StoreTest::SetUp();
        services().Initialize();
        adButton = &Engine::CreateObject("AdButton").AddComponent<RewardAdButton>();
        indicator = &Engine::CreateObject("AdReady");
        adButton->AdAvaialbe = *indicator;
        adButton->rewardUser.AddWiredListener([this] { ++rewarded; });
        videoButton = &Engine::CreateObject("VideoButton").AddComponent<RewardVideoButton>();
        videoButton->callback.AddWiredListener([this] { ++callbacks; });
        test.StepFrames(1);
    }
    RewardAdButton* adButton = nullptr;
    RewardVideoButton* videoButton = nullptr;
    Engine::SceneObject* indicator = nullptr;
    int rewarded = 0;
    int callbacks = 0;
};

TEST_F(VideoTest, ADoublePressPaysOnce) {
    videoButton->WatchRewardAd();
    // Pressed while the first video is still unanswered, so it must not count. Three presses make
    // two videos, and at 500 coins each they pay 1000.
    videoButton->WatchRewardAd();
    Answer();
    videoButton->WatchRewardAd(); // a new video after the first ended
    Answer();
    EXPECT_EQ(wallet->GetCurrency(), 1000);
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(rewarded, 0); // another button's videos do not pay this one
}

TEST_F(VideoTest, AVideoClosedEarlyPaysNothingAndLeavesNoHandler) {
    // The video ends without a reward. Had adButton left its handler behind, the other button's
    // completed video below would raise rewarded to 1.
    services().settings.rewardedVideo = Outcome::Fail;
    adButton->ShowRewardedAdToEarnCoins();
    Answer();
    services().settings.rewardedVideo = Outcome::Complete;
    videoButton->WatchRewardAd();
    Answer();
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(wallet->GetCurrency(), 500);
}

TEST_F(VideoTest, TheCoinAdFallsBackToTheSecondNetwork) {
    // Counts the event shared by the whole class, apart from rewarded, which counts this button's
    // own binding. One video has to raise each of them once.
    int staticRaises = 0;
    auto subscription =
        RewardAdButton::CompleteRewardedAdToEarnCoins.Subscribe([&] { ++staticRaises; });
    EXPECT_TRUE(indicator->activeSelf());
    // Only the default network is turned off. The indicator goes dark although the ad can still be
    // played through the second one.
    services().settings.rewardedVideoByNetwork[Mobile::k_DefaultNetwork] = Outcome::NotReady;
    test.StepFrames(1);
    EXPECT_FALSE(indicator->activeSelf());
    adButton->ShowRewardedAdToEarnCoins();
    EXPECT_TRUE(services().rewardedVideos().isShowing());
    Answer();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(staticRaises, 1);

    // Now neither network has a video, so the press must start nothing.
    services().settings.rewardedVideoByNetwork[RewardAdButton::k_SecondNetwork] = Outcome::NotReady;
    adButton->ShowRewardedAdToEarnCoins();
    EXPECT_FALSE(services().rewardedVideos().isShowing());
    EXPECT_EQ(wallet->GetCurrency(), 0); // the coin ad pays only through its bindings
}

} // namespace
