/*
 * Exercises buying, opening and claiming chests by clicking the fixture menu's buttons, stepping
 * frames and then reading the wallet, the current page and the preferences. ChestTest fills
 * chestList before the fixture builds, so the chest page has two chests with known prices and
 * credits from its first frame. A claim pays at once and then counts up over several frames with
 * the claim button disabled, so the tests wait for that button before claiming again. Progress
 * lives in two preferences, the chest number and the reward order, which the restart tests read
 * back through a freshly built menu.
 */
#include "MenuFixture.h"

#include "data/PreferenceKeys.h"
#include "engine/scene/DataAsset.h"

#include <vector>

using namespace RewardsTest;

namespace {

Chest* MakeChest(const std::string& name, std::int32_t price, std::vector<std::int32_t> credits) {
    // The factory holds its own copies of price and credits, so it can still run after this
    // function has returned.
    Engine::DataAssetRegistry::Register(name, [price, credits] {
        auto chest = std::make_unique<Chest>();
        chest->priceToPurchaseChest = price;
        chest->closedChestImage = "shut";
        chest->openedChestImage = "open";
        for (std::int32_t c : credits)
            chest->rewards.push_back({"coins", c});
        return chest;
    });
    return Engine::DataAssets::Get<Chest>(name);
}

class ChestTest : public MenuFixture {
protected:
    void SetUp() override { Build(); }
    // Hides MenuFixture::Build so that each build, including one after a restart, refills
    // chestList before the page is made. The call below must stay qualified, or this would call
    // itself forever.
    void Build() {
        // Wooden's fourth reward, 30, is there to show that it is not paid. Golden has only two
        // rewards, so its third claim is already past the end.
        chestList = {MakeChest("Wooden", 100, {50, 100, 250, 30}),
                     MakeChest("Golden", 500, {12, 0})};
        MenuFixture::Build();
    }
    // The claim button is disabled for as long as a count runs, so this doubles as the test for a
    // finished count.
    bool Reacts() const { return chests->claimRewardButton->interactable; }
    // Claims and lets the count finish.
    void ClaimAll(int times) {
        // A count of 250 in fives takes 51 frames, so the limit of 100 leaves room and still ends
        // the loop if the button stays locked. A failed ASSERT_TRUE returns from this helper
        // alone; the calling test goes on.
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(Click(chests->claimRewardButton));
            for (int f = 0; f < 100 && !Reacts(); ++f)
                test.StepFrames(1);
        }
    }
};

TEST_F(ChestTest, BuyingWithExactlyThePriceOpensTheChestAndTakesIt) {
    // The balance equals Wooden's price, the lowest one that still buys it. The next test has 99,
    // one below.
    wallet->AddCurrency(100);
    chests->PurchaseChestButtonClick(0);
    EXPECT_EQ(Current(), window);
    EXPECT_EQ(window->TitleText->text, "CONFIRMATION");
    EXPECT_EQ(window->BodyText->text, "Do you want to Purchase Wooden Chest? with 100 Gems?");
    EXPECT_EQ(window->AcceptButtonText->text, "BUY");
    EXPECT_EQ(window->DeclineButtonText->text, "Cancel");

    ASSERT_TRUE(Click(window->AcceptButton));
    EXPECT_EQ(Current(), chestPage);
    EXPECT_EQ(wallet->GetCurrency(), 0);
    EXPECT_EQ(PreferenceKeys::ChestNumber.Get(), 0);
    EXPECT_EQ(chests->closeChestImage->sprite, "shut");
    EXPECT_TRUE(chests->closeChestImage->sceneObject().activeSelf());
    EXPECT_FALSE(chests->openChestImage->sceneObject().activeSelf());
    EXPECT_FALSE(chests->RewardSceneObject->activeSelf());
}

TEST_F(ChestTest, TooFewCoinsWarnsAndBothButtonsGoToTheShop) {
    wallet->AddCurrency(99);
    // Neither answer touches the wallet, so the second round starts from the same 99 coins.
    for (bool accept : {true, false}) {
        chests->PurchaseChestButtonClick(0);
        // This accepts the purchase question. The same window is then refilled with the warning,
        // so the next click on either button answers something else.
        ASSERT_TRUE(Click(window->AcceptButton));
        // The warning's own listeners did not fire in the click that attached them.
        EXPECT_EQ(Current(), window);
        EXPECT_EQ(window->TitleText->text, "WARNING!");
        EXPECT_EQ(window->BodyText->text, "You Do Not Have Enough Coins To Purchase Wooden");
        EXPECT_EQ(window->AcceptButtonText->text, "OK");
        EXPECT_EQ(window->DeclineButtonText->text, "BACK");
        ASSERT_TRUE(Click(accept ? window->AcceptButton : window->DeclineButton));
        EXPECT_EQ(Current(), shop);
        EXPECT_EQ(wallet->GetCurrency(), 99);
    }
}

TEST_F(ChestTest, CancelGoesBackAndBuysNothing) {
    wallet->AddCurrency(1000);
    menu->ShowShopMenu();
    chests->PurchaseChestButtonClick(1);
    ASSERT_TRUE(Click(window->DeclineButton));
    EXPECT_EQ(Current(), shop);
    EXPECT_EQ(wallet->GetCurrency(), 1000);
}

TEST_F(ChestTest, ClaimsPayTheFirstThreeRewardsThenReturnToTheShop) {
    // Opened directly, without a purchase, so every coin in the wallet comes from a claim.
    chests->OpenChest(0);
    std::vector<std::int32_t> paid;
    // The fourth claim is accepted and moves the order on to 4 but pays 0, so the total stays at
    // 50 + 100 + 250 = 400.
    for (int i = 0; i < 4; ++i) {
        const std::int32_t before = wallet->GetCurrency();
        ASSERT_TRUE(Click(chests->claimRewardButton));
        paid.push_back(wallet->GetCurrency() - before); // paid as the claim starts
        EXPECT_FALSE(Click(chests->claimRewardButton)); // ignored while counting
        for (int f = 0; f < 100 && !Reacts(); ++f)
            test.StepFrames(1);
    }
    EXPECT_EQ(paid, (std::vector<std::int32_t>{50, 100, 250, 0}));
    EXPECT_EQ(chests->rewardArryOrder(), 4);

    // With the order at 4, past the last reward, this claim leads to the shop and resets the order
    // to 0.
    ASSERT_TRUE(Click(chests->claimRewardButton));
    EXPECT_EQ(Current(), shop);
    EXPECT_EQ(chests->rewardArryOrder(), 0);
    EXPECT_EQ(wallet->GetCurrency(), 400);
}

struct CountCase {
    std::int32_t credits;
    std::vector<std::string> shown;
};

class ChestCountTest : public ChestTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ChestCountTest, CountsUpInFivesOneStepAFrame) {
    const CountCase& c = GetParam();
    // The credits are part of the name so that each case registers an asset of its own. The list
    // is replaced after the build, so chest 0 now means this one.
    chests->chest = {MakeChest("Counted" + std::to_string(c.credits), 0, {c.credits})};
    chests->OpenChest(0);
    ASSERT_TRUE(Click(chests->claimRewardButton));
    std::vector<std::string> shown{chests->rewardCoinsText->text};
    int frames = 0;
    while (!Reacts() && frames < 100) {
        test.StepFrames(1);
        ++frames;
        // The frame that frees the button is counted but its text is not recorded. For 12 credits
        // the click shows 0, two frames show 5 and 10, and the third ends the count: three texts,
        // three frames.
        if (!Reacts())
            shown.push_back(chests->rewardCoinsText->text);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(frames, int(c.shown.size()));
    // The wallet gets the full amount even where the counter stops short, as with 12 credits and a
    // last text of 10.
    EXPECT_EQ(wallet->GetCurrency(), c.credits);
    EXPECT_EQ(chests->rewardCoinsImage->sprite, "coins");
    EXPECT_FALSE(chests->OpenChestParticles); // none in this page: the claim still works
}

INSTANTIATE_TEST_SUITE_P(Credits, ChestCountTest,
                         ::testing::Values(CountCase{0, {"0"}}, CountCase{12, {"0", "5", "10"}},
                                           CountCase{15, {"0", "5", "10", "15"}}),
                         [](const auto& info) { return std::to_string(info.param.credits); });

TEST_F(ChestTest, ANewChestStartsAtItsFirstReward) {
    wallet->AddCurrency(500);
    chests->OpenChest(0);
    ClaimAll(1);
    chests->CloseRewardUI();
    // Wooden was left after one of its claims. Golden costs 500 of the 550 coins; had the old
    // order of 1 carried over, the next claim would pay Golden's 0 instead of 12.
    chests->PurchaseChestButtonClick(1);
    ASSERT_TRUE(Click(window->AcceptButton));
    EXPECT_EQ(wallet->GetCurrency(), 50);
    ClaimAll(1);
    EXPECT_EQ(wallet->GetCurrency(), 62); // Golden's first reward, not its second
}

TEST_F(ChestTest, ACountCutShortNeitherPaysTwiceNorLocksTheButton) {
    chests->OpenChest(0);
    ASSERT_TRUE(Click(chests->claimRewardButton));
    // Counting to 50 takes 11 frames, so the count is still running here.
    test.StepFrames(2);
    chestPage->sceneObject().SetActive(false); // the count's routine stops with its object
    test.StepFrames(1);
    chestPage->sceneObject().SetActive(true);
    test.StepFrames(1);
    EXPECT_TRUE(Reacts());
    EXPECT_FALSE(chests->isCounting());
    ClaimAll(1);
    EXPECT_EQ(wallet->GetCurrency(), 150); // rewards 0 and 1, each once
}

TEST_F(ChestTest, TheChestPageWithoutABoughtChestPaysNothing) {
    // The first round starts with no chest ever opened, the second after one was claimed to its
    // end. Each round pays Golden's 12 + 0, hence 24.
    for (int round = 0; round < 2; ++round) {
        menu->OpenChestPage();
        ASSERT_TRUE(Click(chests->claimRewardButton));
        EXPECT_EQ(Current(), shop);
        // A chest claimed to the end is not paid again either.
        chests->OpenChest(1);
        ClaimAll(3);
    }
    EXPECT_EQ(wallet->GetCurrency(), 24);
}

// A bought chest is in the preferences from before its price is saved until it is claimed to
// the end, and a restart opens it again where the claims left it.
TEST_F(ChestTest, AnOpenChestIsRecordedAndSurvivesARestart) {
    // Reads -1 when no chest is open, otherwise the index of the next reward to claim.
    const auto recorded = [] { return PreferenceKeys::ChestRewardOrder.Get(); };
    EXPECT_EQ(recorded(), -1);
    wallet->AddCurrency(600);
    chests->PurchaseChestButtonClick(1);
    ASSERT_TRUE(Click(window->AcceptButton));
    EXPECT_EQ(wallet->GetCurrency(), 100);
    EXPECT_EQ(recorded(), 0);
    EXPECT_EQ(PreferenceKeys::ChestNumber.Get(), 1);
    ClaimAll(1);
    EXPECT_EQ(recorded(), 1);

    // Build makes new objects and overwrites the fixture's pointers, so nothing fetched before the
    // restart is used after it.
    test.Restart();
    Build();
    EXPECT_EQ(wallet->GetCurrency(), 112);
    EXPECT_TRUE(chests->isChestOpen());
    EXPECT_EQ(chests->rewardArryOrder(), 1);
    EXPECT_EQ(chests->closeChestImage->sprite, "shut");
    menu->OpenChestPage();
    ClaimAll(2); // Golden's second reward (0 coins), then the claim past the end
    EXPECT_EQ(Current(), shop);
    EXPECT_EQ(recorded(), -1);
    EXPECT_EQ(wallet->GetCurrency(), 112);

    test.Restart();
    Build();
    EXPECT_FALSE(chests->isChestOpen());
}

// A record naming no chest on sale is logged and dropped.
TEST_F(ChestTest, ARecordedChestOutsideTheListIsDropped) {
    test.ExpectError("[CHEST] No chest number 5 among 2");
    // Both preferences are written before the restart because the record is read while the new
    // menu starts. Valid numbers here are 0 and 1.
    PreferenceKeys::ChestNumber.Set(5);
    PreferenceKeys::ChestRewardOrder.Set(1);
    test.Restart();
    Build();
    EXPECT_FALSE(chests->isChestOpen());
    EXPECT_EQ(PreferenceKeys::ChestRewardOrder.Get(), -1);
}

TEST_F(ChestTest, AChestNumberOutsideTheListIsLoggedAndDoesNothing) {
    test.ExpectError("[CHEST] No chest number -1 among 2");
    test.ExpectError("[CHEST] No chest number 2 among 2");
    test.ExpectError("[CHEST] No chest number 7 among 2");
    wallet->AddCurrency(1000);
    Engine::Component* before = Current();
    // ClaimNextReward takes its chest from this preference, which gives the error for 7. The
    // refused OpenChest(2), one past the end, must not overwrite it.
    PreferenceKeys::ChestNumber.Set(7);
    chests->ClaimNextReward();
    chests->PurchaseChestButtonClick(-1);
    chests->OpenChest(2);
    EXPECT_EQ(wallet->GetCurrency(), 1000);
    EXPECT_EQ(PreferenceKeys::ChestNumber.Get(), 7);
    EXPECT_EQ(Current(), before);
    EXPECT_TRUE(test.log().Contains("[CHEST] No chest number 7"));
    EXPECT_TRUE(test.log().Contains("[CHEST] No chest number -1"));
}

} // namespace
