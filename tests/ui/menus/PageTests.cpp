/*
 * Tests a single page without a menu: how Show and Hide choose between its canvas and its object,
 * and how the wallet's amounts reach its labels. The world is made first in each test because the
 * objects are created in it.
 */
#include "data/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/SimpleMainMenuPage.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::TestWorld;

TEST(SimpleMainMenuPage, SwitchesItsCanvasOrElseItsObject) {
    TestWorld tw;
    SceneObject& withCanvas = CreateObject("WithCanvas");
    auto& canvas = withCanvas.AddComponent<UI::Canvas>();
    auto& page = withCanvas.AddComponent<SimpleMainMenuPage>();
    page.canvas = canvas;
    page.Hide();
    EXPECT_FALSE(canvas.enabled());
    EXPECT_TRUE(withCanvas.activeSelf());
    page.Show();
    EXPECT_TRUE(canvas.enabled());

    // With no canvas assigned, the page falls back to its object's active flag.
    SceneObject& bare = CreateObject("Bare");
    auto& barePage = bare.AddComponent<SimpleMainMenuPage>();
    barePage.Hide();
    EXPECT_FALSE(bare.activeSelf());
    barePage.Show();
    EXPECT_TRUE(bare.activeSelf());
}

TEST(SimpleMainMenuPage, WritesTheWalletToTheLabelsItHas) {
    TestWorld tw;
    // The page is never handed this manager, so it has to find the wallet by itself.
    auto& wallet = CreateObject("GameManager").AddComponent<TowerDefense::Game::GameManager>();
    wallet.AddCurrency(-15);
    wallet.AddSpinCurrency(4);
    SceneObject& o = CreateObject("Page");
    auto& page = o.AddComponent<SimpleMainMenuPage>();
    page.Show(); // no labels: nothing to write, nothing fails
    auto& coins = o.CreateChild("Coins").AddComponent<UI::Label>();
    auto& spins = o.CreateChild("Spins").AddComponent<UI::Label>();
    page.currencyText = coins;
    page.spinsText = spins;
    page.Show();
    // A negative balance is written with its sign and is not clamped to zero.
    EXPECT_EQ(coins.text, "-15");
    EXPECT_EQ(spins.text, "4");
    wallet.AddCurrency(100);
    // Refreshes the labels without another Show: -15 + 100 gives 85.
    page.UpdateCurrencyTexts();
    EXPECT_EQ(coins.text, "85");
}
