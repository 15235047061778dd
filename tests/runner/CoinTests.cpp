/*
 * Checks the coin count and the coin pickup. The first test follows the count through changes, the
 * preference store, a duplicate manager and a restart; the second samples a coin's bobbing and
 * then its flight to the manager.
 */
#include "tests/runner/RunnerRig.h"

#include "data/PreferenceKeys.h"
#include "runner/CoinController.h"

#include <gtest/gtest.h>

#include <vector>

using namespace RunnerTesting;
using Runner::CoinManager;

TEST(RunnerCoins, CountStartsFromTheStoreOrTheSceneAndIsStoredOnEveryChange) {
    Testing::TestWorld tw;
    auto& coins = CreateObject("Coins").AddComponent<CoinManager>();
    coins.initialCoins = 50;
    tw.StepFrames(1);
    EXPECT_EQ(coins.Coins(), 50);
    std::vector<int> told;
    auto sub = CoinManager::CoinsUpdated.Subscribe([&](int n) { told.push_back(n); });
    coins.AddCoins(1);
    EXPECT_EQ(PreferenceKeys::MerroCoins.Get(), 51);
    // Removal does not stop at zero: 51 - 60 gives -9, which is stored and announced like any
    // other count.
    coins.RemoveCoins(60);
    EXPECT_EQ(coins.Coins(), -9);
    EXPECT_EQ(PreferenceKeys::MerroCoins.Get(), -9);
    EXPECT_EQ(told, (std::vector<int>{51, -9}));

    // A second manager vanishes at once; the first keeps its count.
    SceneObject& copy = CreateObject("Coins2");
    copy.AddComponent<CoinManager>();
    EXPECT_EQ(CoinManager::Instance(), &coins);
    EXPECT_EQ(FindObject("Coins2"), nullptr);

    // The preferences outlive the restart, so the stored -9 wins over the initialCoins of 50 set
    // below.
    tw.Restart();
    auto& again = CreateObject("Coins").AddComponent<CoinManager>();
    again.initialCoins = 50;
    tw.StepFrames(1);
    EXPECT_EQ(again.Coins(), -9);
}

TEST(RunnerCoins, ACoinBobsAndFliesUpToParkUnderTheManager) {
    Testing::TestWorld tw;
    auto& coins = CreateObject("Coins").AddComponent<CoinManager>();
    SceneObject& coin = CreateObject("Coin");
    auto& collider = coin.AddComponent<SphereCollider>();
    // Switched off first, so that finding it enabled at the end shows that parking turned it back
    // on.
    collider.SetEnabled(false);
    auto& controller = coin.AddComponent<Runner::CoinController>();
    coin.transform().SetPosition({1, 2, 3});
    // Both start at the coin's resting height, so the checks show a bob that only rises, from 2 to
    // 2.1.
    float highest = 2, lowest = 2;
    for (int i = 0; i < 120; ++i) {
        tw.StepFrames(1);
        highest = std::max(highest, coin.transform().position().y);
        lowest = std::min(lowest, coin.transform().position().y);
    }
    EXPECT_NEAR(highest, 2.1f, 1e-3f);
    EXPECT_NEAR(lowest, 2.0f, 1e-3f);
    EXPECT_NE(coin.transform().rotation(), Quaternion::identity());

    controller.GoUp();
    tw.StepSeconds(0.6f);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_TRUE(collider.enabled());
    EXPECT_EQ(coin.transform().parent(), &coins.transform());
    EXPECT_EQ(coin.transform().position(), Vector3::zero());
}
