/*
 * Runs a table of single operations, each on a fresh balance with a counter subscribed to its
 * change event, so that result, final amount and number of notifications are checked together.
 * Amounts saturate at the int32 limits, and an operation that leaves the amount as it was raises
 * nothing. The change record is checked for the same clamping, and a component ties its
 * subscription to being enabled. The last test covers a registered set that is shared by name.
 */
#include "core/Currency.h"
#include "core/CurrencyChangeInfo.h"
#include "core/RuntimeSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Engine;
using namespace Engine::Testing;
using Core::Economy::Currency;
using TowerDefense::Economy::CurrencyChangeInfo;

namespace {

constexpr int32_t k_Max = std::numeric_limits<int32_t>::max();
constexpr int32_t k_Min = std::numeric_limits<int32_t>::min();

struct CurrencyCase {
    const char* name;
    int32_t start;
    std::function<bool(Currency&)> op;
    bool result;
    int32_t amountAfter;
    int raised;
};

// Listens while enabled, as the currency's displays do.
struct CurrencyListener : Component {
    explicit CurrencyListener(Currency& c) : currency(c) {}
    Currency& currency;
    Event<>::Subscription subscription;
    int heard = 0;

protected:
    void OnEnable() override {
        subscription = currency.currencyChanged.Subscribe([this] { ++heard; });
    }
    // Dropping the subscription here is what stops the counting; OnEnable makes a new one when the
    // object is switched on again.
    void OnDisable() override { subscription.Reset(); }
};

struct Checkpoints : RuntimeSet<int> {};

} // namespace

TEST(Currency, ChangesAndNotifications) {
    // The wrapped add reports a fixed true, so it fits the same signature as the purchase and
    // afford checks.
    auto add = [](int32_t n) {
        return [n](Currency& c) {
            c.AddCurrency(n);
            return true;
        };
    };
    auto buy = [](int32_t n) { return [n](Currency& c) { return c.TryPurchase(n); }; };
    auto afford = [](int32_t n) { return [n](Currency& c) { return c.CanAfford(n); }; };
    // The silent and the raising clamps differ in whether the amount moved: k_Max + 1 ends where
    // it began, while k_Max - 5 plus k_Max is cut to k_Max and counts as a change. A cost of k_Min
    // from 0 would give 2147483648, one above the top, so it ends at k_Max.
    const std::vector<CurrencyCase> cases = {
        {"adding 0 raises nothing", 100, add(0), true, 100, 0},
        {"adding changes and raises", 100, add(25), true, 125, 1},
        {"too dear: false, nothing raised", 100, buy(150), false, 100, 0},
        {"exact cost leaves 0", 100, buy(100), true, 0, 1},
        {"free purchase succeeds silently", 100, buy(0), true, 100, 0},
        {"can afford the whole amount", 100, afford(100), true, 100, 0},
        {"cannot afford one more", 100, afford(101), false, 100, 0},
        {"adding past the top stays at the top, silently", k_Max, add(1), true, k_Max, 0},
        {"adding to the top saturates", k_Max - 5, add(k_Max), true, k_Max, 1},
        {"subtracting past the bottom saturates", -1, add(k_Min), true, k_Min, 1},
        {"a negative cost of the lowest int does not wrap", 0, buy(k_Min), true, k_Max, 1},
    };
    for (const CurrencyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Currency currency(c.start);
        int raised = 0;
        auto subscription = currency.currencyChanged.Subscribe([&] { ++raised; });
        EXPECT_EQ(c.op(currency), c.result);
        EXPECT_EQ(currency.currentCurrency(), c.amountAfter);
        EXPECT_EQ(raised, c.raised);
    }

    const CurrencyChangeInfo loss(50, 30);
    EXPECT_EQ(loss.previousCurrency(), 50);
    EXPECT_EQ(loss.currentCurrency(), 30);
    EXPECT_EQ(loss.difference(), -20);
    EXPECT_EQ(loss.absoluteDifference(), 20);
    // The true difference is 4294967295, which does not fit in int32 and is clamped to k_Max.
    const CurrencyChangeInfo widest(k_Min, k_Max);
    EXPECT_EQ(widest.difference(), k_Max);
    EXPECT_EQ(widest.absoluteDifference(), k_Max);
    // The absolute value of k_Min does not fit in int32 either, so it is clamped to k_Max.
    const CurrencyChangeInfo fall(k_Max, k_Min);
    EXPECT_EQ(fall.difference(), k_Min);
    EXPECT_EQ(fall.absoluteDifference(), k_Max);
}

TEST(Currency, ListenersStopHearingOnceDisabled) {
    TestWorld tw;
    Currency currency(10);
    SceneObject& display = CreateObject("Display");
    CurrencyListener& listener = display.AddComponent<CurrencyListener>(currency);
    currency.AddCurrency(5);
    EXPECT_EQ(listener.heard, 1);
    display.SetActive(false);
    currency.AddCurrency(5);
    EXPECT_EQ(listener.heard, 1);
    display.SetActive(true);
    // The balance is 10 + 5 + 5 = 20, so this exact purchase also proves that the unheard addition
    // took effect.
    EXPECT_TRUE(currency.TryPurchase(20));
    EXPECT_EQ(listener.heard, 2);
}

TEST(RuntimeSet, OneSharedSetWithEachMemberOnce) {
    TestWorld tw;
    DataAssetRegistry::Register<Checkpoints>("CoreTests.Checkpoints");
    Checkpoints* set = DataAssets::Get<Checkpoints>("CoreTests.Checkpoints");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(DataAssets::Get<Checkpoints>("CoreTests.Checkpoints"), set);
    set->Add(3);
    set->Add(1);
    // The repeated 3 is ignored and keeps its first place, and removing the absent 7 changes
    // nothing.
    set->Add(3);
    set->Remove(7);
    EXPECT_EQ(set->Items, (std::vector<int>{3, 1}));
    set->Remove(3);
    EXPECT_EQ(set->Items, (std::vector<int>{1}));
}
