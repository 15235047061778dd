/*
 * Tests the page that browses, sells and upgrades a list of objects, and the component that
 * activates one candidate from a stored index. The Selector fixture registers three upgrade assets
 * and a scene builder; Start() loads that scene and steps one frame, so a test that needs preset
 * stats or a stored index writes them before it. The tests then call the page's own actions and
 * check the balance, labels, buttons, stored keys and active carts. The enabler test builds a
 * small world of its own for each row of a table.
 */
#include "data/GameManager.h"
#include "data/PreferenceKeys.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "stable/ObjectEnabler.h"
#include "stable/ObjectSelector.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <limits>

using TowerDefense::Game::GameManager;

namespace {

constexpr const char* k_Name = "Cart";

// A selection page of three carts, each with its own upgrade asset, and the game manager.
class Selector : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last: the reference below goes before the world that
    // holds its object.
    Engine::Testing::TestWorld tw;
    Engine::Ref<ObjectSelector> selector;
    int unlocks = 0;

    // The scene is not built here but when Start() loads it by name, which leaves a test time to
    // change assets and preferences. The builder captures this fixture, so the scene can be loaded
    // only while the fixture lives.
    Selector() {
        for (int k = 0; k < 3; ++k)
            Engine::DataAssetRegistry::Register<ObjectUpgrades>(Asset(k));
        Engine::SceneRegistry::Register("SelectorTests", [this] { Build(); });
    }
    static std::string Asset(int k) { return "SelectorTests.Cart" + std::to_string(k); }
    ObjectUpgrades& AssetOf(int k) { return *Engine::DataAssets::Get<ObjectUpgrades>(Asset(k)); }

    void Build() {
        Engine::CreateObject("GameManager").AddComponent<GameManager>();
        ObjectSelector& s = Engine::CreateObject("Selector").AddComponent<ObjectSelector>();
        selector = s;
        s.ObjectName = k_Name;
        for (int k = 0; k < 3; ++k) {
            Engine::SceneObject& cart = Engine::CreateObject("Cart" + std::to_string(k));
            // Carts start inactive, so one found active later was switched on by the page.
            cart.SetActive(false);
            // Prices follow the position (1000, 2000, 3000), so a label taken from the wrong cart
            // shows a wrong number.
            s.Object.push_back({cart, "Cart", 1000 * (k + 1), &AssetOf(k)});
        }
        auto label = [](const char* name) {
            return Engine::Ref<Engine::UI::Label>(
                Engine::CreateObject(name).AddComponent<Engine::UI::Label>());
        };
        s.MessageWindow = Engine::CreateObject("MessageWindow");
        s.MessageWindow->SetActive(false);
        s.MessageTitle = label("MessageTitle");
        s.BodyMessage = label("BodyMessage");
        s.UpgradePriceText = label("UpgradePrice");
        s.UnlockPlayerText = label("UnlockPrice");
        s.PlayBtn = Engine::CreateObject("Play");
        s.UnlockPlayerBtn = Engine::CreateObject("Unlock");
        s.UpgradeBtn = Engine::CreateObject("Upgrade");
        s.Durability = Engine::CreateObject("Durability").AddComponent<Engine::UI::Slider>();
        s.Durability->SetRange(0, 20);
        s.OnObjectUnlock.AddListener([this] { ++unlocks; });
    }
    // ASSERT_TRUE returns from the function it stands in, so this has to be a void function and
    // not part of the constructor.
    void Start() {
        ASSERT_TRUE(tw.world().LoadSceneNow("SelectorTests"));
        tw.StepFrames(1);
    }
    // Adds the difference to the present balance, so going from 1999 to 2000 adds 1. The manager
    // comes from the scene, so Start() has to run first.
    void SetCoins(std::int32_t coins) {
        GameManager& w = *GameManager::instance();
        w.AddCurrency(coins - w.GetCurrency());
    }
    std::int32_t Coins() { return GameManager::instance()->GetCurrency(); }
    std::string Text(const Engine::Ref<Engine::UI::Label>& l) { return l->text; }
    bool Active(int k) { return selector->Object[size_t(k)].ObjectToSelectInGame->activeSelf(); }
};

} // namespace

// The price starts at 100 and doubles with each purchase: 100 + 200 + 400 + 800 + 1600 + 3200 =
// 6300.
TEST_F(Selector, SixUpgradesFromTheDefaultsFillTheObjectForSixThousandThreeHundred) {
    Start();
    EXPECT_EQ(Text(selector->UpgradePriceText), "Upgrade  100");
    std::int32_t spent = 0;
    for (int k = 0; k < 6; ++k) {
        // Read before the purchase, because UpGradeObject() raises the asset's price for the next
        // one.
        const std::int32_t price = AssetOf(0).UpgradePrice;
        SetCoins(price); // exactly enough: a charge of the doubled price would fail here
        selector->UpGradeObject();
        EXPECT_EQ(Coins(), 0);
        spent += price;
    }
    EXPECT_EQ(spent, 6300);
    const ObjectUpgrades& a = AssetOf(0);
    EXPECT_EQ(a.TopSpeed, 8);
    EXPECT_EQ(a.Acceleration, 7);
    EXPECT_EQ(a.Braking, 9);
    // The object is full with durability at 10, although the other three stats stand at 8, 7 and
    // 9.
    EXPECT_EQ(a.Durability, 10);
    EXPECT_TRUE(a.FullyUpgraded);
    EXPECT_EQ(Text(selector->UpgradePriceText), "FULL");
    EXPECT_EQ(selector->Durability->value(), 10);
    EXPECT_TRUE(tw.log().Contains("[SELECTOR] Fully upgraded: True"));

    // Far above the prices paid so far, so an unchanged balance means that fullness stopped the
    // purchase and not a lack of coins.
    SetCoins(100000);
    selector->UpGradeObject();
    EXPECT_EQ(Coins(), 100000);
    EXPECT_TRUE(selector->MessageWindow->activeSelf());
    EXPECT_EQ(Text(selector->MessageTitle), "Attention");
    EXPECT_EQ(Text(selector->BodyMessage), "The Ability is fully upgraded");
}

// Fullness follows from the stats and not from a count of purchases: one cart is full after none,
// another is not full after forty.
TEST_F(Selector, PresetStatsDecideFullnessAndPricesNeverWrapNegative) {
    AssetOf(1).Durability = 10;
    // Halves never land on exactly 10, so this one is never full.
    AssetOf(2).TopSpeed = 2.5f;
    AssetOf(2).Acceleration = 1.5f;
    AssetOf(2).Braking = 3.5f;
    AssetOf(2).Durability = 9.5f;
    Start();
    selector->ShowNextObject();
    EXPECT_TRUE(AssetOf(1).FullyUpgraded) << "full before any purchase";
    EXPECT_EQ(Text(selector->UpgradePriceText), "FULL");

    selector->ShowNextObject();
    // Stores 1, the value a purchase leaves under this key, so the third cart counts as unlocked
    // without its price of 3000 being paid.
    PreferenceKeys::LockedObject(k_Name)[2].Set(1);
    ObjectUpgrades& endless = AssetOf(2);
    // From 100, 24 doublings give 1677721600, and one more would pass the 32-bit limit of
    // 2147483647. Forty rounds go well beyond that point, where the price has to stay at the
    // limit.
    for (int k = 0; k < 40; ++k) {
        SetCoins(endless.UpgradePrice);
        selector->UpGradeObject();
        ASSERT_GT(endless.UpgradePrice, 0) << "after " << k + 1 << " upgrades";
    }
    EXPECT_FALSE(endless.FullyUpgraded);
    EXPECT_EQ(endless.UpgradePrice, std::numeric_limits<std::int32_t>::max());
}

TEST_F(Selector, UnlockingChargesThePriceAndTellsItsListenersOnce) {
    Start();
    selector->ShowNextObject();
    EXPECT_FALSE(selector->PlayBtn->activeSelf());
    EXPECT_FALSE(selector->UpgradeBtn->activeSelf());
    EXPECT_EQ(Text(selector->UnlockPlayerText), "2000");

    // One coin short of the price: the balance and the listener count both have to stay as they
    // were.
    SetCoins(1999);
    selector->UnlockPlayer();
    EXPECT_EQ(Text(selector->BodyMessage), "You do not have Enough Coins");
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(Coins(), 1999);

    // A balance equal to the price is enough and ends at 0. The buttons are checked without
    // another frame, so UnlockPlayer() itself has to refresh them.
    SetCoins(2000);
    selector->UnlockPlayer();
    EXPECT_EQ(PreferenceKeys::LockedObject(k_Name)[1].Get(), 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(selector->PlayBtn->activeSelf());
    EXPECT_TRUE(selector->UpgradeBtn->activeSelf());
    EXPECT_FALSE(selector->UnlockPlayerBtn->activeSelf());

    selector->SelectPlayerToPlay();
    EXPECT_EQ(PreferenceKeys::SelectedObject(k_Name).Get(), 1);
}

TEST_F(Selector, StartsAtTheStoredObjectAndShowsOnlyThatOne) {
    PreferenceKeys::SelectedObject(k_Name).Set(2);
    Start();
    EXPECT_EQ(selector->browsedIndex(), 2);
    EXPECT_TRUE(Active(2));
    EXPECT_FALSE(Active(0));
    EXPECT_EQ(Text(selector->UnlockPlayerText), "3000") << "the labels are the shown object's";
    // Browsing is a ring: next from index 2 leads to 0, and previous from 0 leads back to 2.
    selector->ShowNextObject();
    EXPECT_EQ(selector->browsedIndex(), 0);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(2));
    selector->ShowPreviousObject();
    EXPECT_EQ(selector->browsedIndex(), 2);
}

TEST_F(Selector, AStoredIndexOutsideTheListFallsBackToTheFirst) {
    tw.ExpectWarning(
        "[SELECTOR] Stored index 7 under Cart is outside the 3 objects; showing the first");
    PreferenceKeys::SelectedObject(k_Name).Set(7);
    Start();
    EXPECT_EQ(selector->browsedIndex(), 0);
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(tw.log().Contains("[SELECTOR] Stored index 7 under Cart is outside"));
    // Reads 1 although nothing was bought: the first object is unlocked from the start.
    EXPECT_EQ(PreferenceKeys::LockedObject(k_Name)[0].Get(), 1);
}

// Stored value under the key (absent when negative), and which candidate ends up active.
struct EnablerCase {
    int stored;
    // Decides whether the value is written at all. The row with -1 and true does store a negative
    // index, which has to activate nothing.
    bool present;
    int activeAfter; // -1: none
};

TEST(ObjectEnabler, ActivatesTheStoredCandidateOnly) {
    // The rows take the first and last valid index, a missing key, which acts like 0, and the
    // values on either side of the range 0 to 2.
    const EnablerCase cases[] = {
        {0, true, 0}, {2, true, 2}, {0, false, 0}, {3, true, -1}, {-1, true, -1}};
    for (const EnablerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << (c.present ? "" : " absent"));
        // A new world for each row starts with an empty store. It is declared after the trace, so
        // its destructor, which checks for the expected warning, still reports under this row's
        // label.
        Engine::Testing::TestWorld tw;
        if (c.activeAfter < 0)
            tw.ExpectWarning("[STABLE] Stored index " + std::to_string(c.stored) +
                             " under Horses is outside the 3 objects to enable");
        if (c.present)
            Engine::Prefs().SetInt("Horses", c.stored);
        std::vector<Engine::SceneObject*> horses;
        {
            // The scope closes before the frame is stepped, with the key and the three candidates
            // already in place.
            Engine::World::BuildScope scope(tw.world());
            ObjectEnabler& e = Engine::CreateObject("Enabler").AddComponent<ObjectEnabler>();
            e.PreferenceStringOfTheObject = "Horses";
            for (int k = 0; k < 3; ++k) {
                horses.push_back(&Engine::CreateObject("Horse" + std::to_string(k)));
                horses.back()->SetActive(false);
                e.ObjectsToEnable.push_back(*horses.back());
            }
        }
        tw.StepFrames(1);
        // With -1 no k matches, so all three horses have to be inactive.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(horses[size_t(k)]->activeSelf(), k == c.activeAfter) << k;
    }
}
