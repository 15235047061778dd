// The reward pages as the main menu scene holds them, played through their buttons.

#include "content/MainMenuPages.h"
#include "content/rewards/RewardPages.h"
#include "data/GameManager.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WheelFace.h"
#include "packages/mobile/MobileServices.h"
#include "packages/prizewheel/PrizeWheel.h"
#include "rewards/InAppPurchaser.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using TowerDefense::Game::GameManager;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

constexpr const char* k_Scene = "RewardPagesTestMenu";

// The main menu with the title page, the reward pages and the confirmation window, built in
// the order the game's scene builds them.
class RewardPagesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test loads the menu anew. The scene
    // function is only registered here and runs when LoadSceneNow asks for the scene.
    RewardPagesTest() {
        Engine::SceneRegistry::Register(k_Scene, [] {
            // wallet() dereferences the GameManager's instance, so the scene has to hold one.
            Engine::CreateObject("GameManager").AddComponent<GameManager>();
            Engine::SceneObject& root = Engine::CreateObject("MainMenu");
            auto& menu = root.AddComponent<Menu>();
            Engine::SceneObject& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<Engine::UI::RectTransform>().StretchToParent();
            canvas.AddComponent<Engine::UI::Canvas>();
            Content::Menu::BuildTitlePage(canvas, menu);
            Content::BuildRewardPages(canvas, menu);
            Content::Menu::BuildMessagePages(canvas, menu);
            Content::Menu::BuildToast(canvas);
        });
        // EXPECT, because a constructor cannot be left by an ASSERT.
        EXPECT_TRUE(test.world().LoadSceneNow(k_Scene));
        test.StepFrames(1);
    }

    Engine::UI::UISystem& ui() { return test.world().GetSystem<Engine::UI::UISystem>(); }
    // The ASSERT leaves only this function: a click that fails marks the test as failed, but the
    // test goes on with its next line.
    void Click(const std::string& path) {
        ASSERT_TRUE(ui().Click(path)) << path << " could not be clicked";
    }
    // A path that is not found counts as not shown instead of being dereferenced.
    bool Shown(const std::string& path) {
        Engine::SceneObject* o = ui().Find(path);
        return o && ui().IsShown(*o);
    }
    // A missing label gives a text naming its path, so the failed comparison says what was not
    // found.
    std::string Text(const std::string& path) {
        auto* label = ui().FindWidget<Engine::UI::Label>(path);
        return label ? label->text : "<no label " + path + ">";
    }
    GameManager& wallet() { return *GameManager::instance(); }
    // A fresh install starts on the daily spin over the coin offer: claim, then decline.
    void ClaimDailySpinAndDeclineTheOffer() {
        // The order matters: the spin page lies over the offer, so it has to be answered first.
        Click("MainMenu/Canvas/RewardPage/Card/ClaimButton");
        Click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton");
    }

    Engine::Testing::TestWorld test;
};

const std::string k_Root = "MainMenu/Canvas/";

TEST_F(RewardPagesTest, AFreshInstallGetsTheDailySpinOverTheCoinOffer) {
    EXPECT_TRUE(Shown(k_Root + "RewardPage"));
    EXPECT_EQ(Text(k_Root + "RewardPage/Card/RewardText"), "You have Got 1 Spin!");
    // The spin is already in the wallet before Claim is pressed.
    EXPECT_EQ(wallet().GetSpin(), 1);
    Click(k_Root + "RewardPage/Card/ClaimButton");
    EXPECT_TRUE(Shown(k_Root + "ConfirmationWindow")) << "the coin offer still waits beneath";
    Click(k_Root + "ConfirmationWindow/Card/DeclineButton");
    EXPECT_TRUE(Shown(k_Root + "TitlePage"));
}

// Follows one balance through the pages: the prize, topped up to 500, down to 0 for the chest, and
// back to 500 from its three rewards.
TEST_F(RewardPagesTest, SpinClaimBuyAChestAndClaimAllOfIt) {
    ClaimDailySpinAndDeclineTheOffer();
    Click(k_Root + "TitlePage/SpinWheelButton");
    EXPECT_EQ(Text(k_Root + "SpinWheelPage/RemainingSpins"), "SPINS:  1");
    Click(k_Root + "SpinWheelPage/SpinButton");
    EXPECT_EQ(wallet().GetSpin(), 0);
    // The face turns, fast at first and slowing down, and stops with the prize's sector under
    // the pointer at the top.
    auto* face = ui().FindWidget<Engine::UI::WheelFace>(k_Root + "SpinWheelPage/PrizeWheel");
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->sectors.size(), 6u);
    float turned = 0, last = face->Turn(), firstSecond = 0;
    for (int frame = 1; frame <= 270; ++frame) { // 4.5 s
        test.StepFrames(1);
        // Turn wraps at 360, so the step is taken modulo a full turn: from 350 to 10 is 10 - 350 +
        // 360 = 20. This holds while a frame turns the face by less than 360.
        turned += std::fmod(face->Turn() - last + 360.0f, 360.0f);
        last = face->Turn();
        if (frame == 60)
            firstSecond = turned;
    }
    EXPECT_GT(turned, 5 * 360.0f);
    EXPECT_GT(firstSecond, 0.5f * turned) << "an ease-out turns most of its way early";
    const int winner = Engine::FindObjectOfType<PrizeWheel::Wheel>()->winnerPosition();
    const float middle = face->SectorMiddle(winner);
    // A middle just short of the pointer reads near 360, so the shorter way round counts: 359.8
    // and 0.2 are both 0.2 away.
    EXPECT_LT(std::min(middle, 360.0f - middle), 0.5f) << "sector " << winner << " at " << middle;
    ASSERT_TRUE(Shown(k_Root + "RewardPage"));
    // The wallet was empty before, so its balance is the prize, whichever sector won. It is paid
    // before Claim is pressed.
    const std::int32_t prize = wallet().GetCurrency();
    EXPECT_GT(prize, 0);
    EXPECT_EQ(Text(k_Root + "RewardPage/Card/RewardText"),
              "You have got " + std::to_string(prize) + "Coins ");
    EXPECT_EQ(Text(k_Root + "RewardPage/CoinCounter/Amount"), std::to_string(prize));
    Click(k_Root + "RewardPage/Card/ClaimButton");
    EXPECT_TRUE(Shown(k_Root + "SpinWheelPage"));

    // A prize of 200, say, is topped up by 300, so the purchase leaves 0 whatever the wheel gave.
    wallet().AddCurrency(500 - prize); // exactly the Wooden chest's price
    Click(k_Root + "SpinWheelPage/BackButton");
    Click(k_Root + "TitlePage/ShopButton");
    Click(k_Root + "ShopPage/WoodenChestButton");
    EXPECT_EQ(Text(k_Root + "ConfirmationWindow/Card/Body/Text"),
              "Do you want to Purchase Wooden Chest? with 500 Gems?");
    Click(k_Root + "ConfirmationWindow/Card/AcceptButton");
    ASSERT_TRUE(Shown(k_Root + "ChestPage"));
    EXPECT_EQ(wallet().GetCurrency(), 0);
    EXPECT_EQ(Text(k_Root + "ChestPage/CoinCounter/Amount"), "0");

    // The values are the balance after each claim, so the rewards themselves are 100, 150 and 250,
    // which is what the display counts up to.
    for (std::int32_t paid : {100, 250, 500}) {
        Click(k_Root + "ChestPage/OpenedChest/ClaimButton");
        EXPECT_EQ(wallet().GetCurrency(), paid);
        // The largest reward, 250, takes 250 / 5 = 50 frames, so 60 are enough for each.
        test.StepFrames(60); // the count: one step of 5 a frame
        EXPECT_EQ(Text(k_Root + "ChestPage/OpenedChest/RewardDisplay/RewardCoins"),
                  std::to_string(paid == 100   ? 100
                                 : paid == 250 ? 150
                                               : 250));
    }
    // Nothing is left to claim, so the fourth click adds no coins and leads back to the shop.
    Click(k_Root + "ChestPage/OpenedChest/ClaimButton");
    EXPECT_TRUE(Shown(k_Root + "ShopPage"));
    EXPECT_EQ(wallet().GetCurrency(), 500);

    // The emptied chest and the answered window are over: back from the shop is the title.
    Click(k_Root + "ShopPage/BackButton");
    EXPECT_TRUE(Shown(k_Root + "TitlePage"));
}

TEST_F(RewardPagesTest, TheChestsButtonShowsTheChestsOnSale) {
    ClaimDailySpinAndDeclineTheOffer();
    Click(k_Root + "TitlePage/ChestsButton");
    EXPECT_TRUE(Shown(k_Root + "ChestPage/ChestChoice/GoldenCard/BuyButton"));
    EXPECT_EQ(Text(k_Root + "ChestPage/ChestChoice/GoldenCard/Price/Amount"), "2000");
    EXPECT_FALSE(Shown(k_Root + "ChestPage/OpenedChest"));
    Click(k_Root + "ChestPage/ChestChoice/GoldenCard/BuyButton");
    EXPECT_EQ(Text(k_Root + "ConfirmationWindow/Card/Body/Text"),
              "Do you want to Purchase Golden Chest? with 2000 Gems?");
    // Declining leads back to the choice of chests, so its own Back button is there to click.
    Click(k_Root + "ConfirmationWindow/Card/DeclineButton");
    Click(k_Root + "ChestPage/ChestChoice/BackButton");
    EXPECT_TRUE(Shown(k_Root + "TitlePage"));
}

TEST_F(RewardPagesTest, TheShopSellsPacksAndPaysForVideosAndGifts) {
    Mobile::MobileServices& services = Mobile::MobileServices::instance();
    // Shortens the services' answer to 0.1 s, so that the waits of 0.3 s below outlast it.
    services.settings.responseSeconds = 0.1f;
    test.StepSeconds(0.6f); // the store connects
    ClaimDailySpinAndDeclineTheOffer();
    Click(k_Root + "TitlePage/ShopButton");
    ASSERT_TRUE(Shown(k_Root + "ShopPage"));
    EXPECT_EQ(Text(k_Root + "ShopPage/ProductList/CoinPackRow/CoinValue"), "1000");

    // The spin pack: the wheel page's label agrees with its counter afterwards.
    Engine::SceneObject* packs = ui().Find(k_Root + "ShopPage/ProductList");
    // The spin pack is taken by its position, the fourth child, so the count is checked before
    // GetChild(3).
    ASSERT_EQ(packs->transform().childCount(), 4);
    Engine::Transform* spinPack = packs->transform().GetChild(3).Find("Button");
    ASSERT_TRUE(ui().Click(*spinPack->sceneObject().GetComponent<Engine::UI::Button>()));
    test.StepSeconds(0.3f);
    // The daily spin and ten from the pack.
    EXPECT_EQ(wallet().GetSpin(), 11);
    test.StepFrames(1);
    // The number is padded to two places: one spin had two blanks before it, eleven has one. The
    // label is read while the shop is the open page.
    EXPECT_EQ(Text(k_Root + "SpinWheelPage/RemainingSpins"), "SPINS: 11");

    // The pending note is looked for before any time passes, as the store's answer takes it away.
    Click(k_Root + "ShopPage/ProductList/CoinPackRow/Button");
    EXPECT_TRUE(Shown(k_Root + "ShopPage/PurchasePending")) << "a pack row waits on the store";
    test.StepSeconds(0.3f);
    EXPECT_FALSE(Shown(k_Root + "ShopPage/PurchasePending"));
    EXPECT_EQ(wallet().GetCurrency(), 1000);
    EXPECT_EQ(Text(k_Root + "Toast/Panel/Text"), "+1000 Coins");

    Click(k_Root + "ShopPage/VideoButton");
    test.StepSeconds(0.3f);
    Click(k_Root + "ShopPage/CoinAdButton");
    test.StepSeconds(0.3f);
    // The two videos together pay 750 on top of the 1000 from the pack.
    EXPECT_EQ(wallet().GetCurrency(), 1750);

    Click(k_Root + "ShopPage/DailyGiftButton");
    test.StepFrames(2);
    Click(k_Root + "ShopPage/TimedGiftButton");
    test.StepFrames(2);
    EXPECT_EQ(wallet().GetCurrency(), 1750 + 100 + 50);
    EXPECT_EQ(Text(k_Root + "ShopPage/CoinCounter/Amount"), "1900");
}

} // namespace
