/*
 * Builds the shop page: a row of chest buttons, a list of coin packs, the video and gift buttons,
 * and the way to the prize wheel. BuildShopPage makes the page first, then passes its object to
 * the helpers, which add both the widgets and the components that drive them. The controllers thus
 * live on the page or on a child of it, and the clicks reach them through callbacks. The chest UI
 * and the menu belong to the caller and are merely referred to.
 */
#include "content/rewards/RewardPages.h"
#include "content/style/MenuStyle.h"

#include "data/GameManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "packages/rewardcalendar/DailyRewards.h"
#include "packages/rewardcalendar/TimedRewards.h"
#include "rewards/IntegrationDailyRewards.h"
#include "rewards/IntegrationTimedRewards.h"
#include "rewards/RewardAdButton.h"
#include "rewards/RewardVideoButton.h"
#include "rewards/StoreUIController.h"
#include "rewards/WalletLabels.h"

namespace Content::RewardContent {

using namespace Content::Menu;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {
constexpr std::int32_t k_CoinAdCoins = 250;

// One coin pack: its value, and a buy button showing the price.
Engine::TemplateRef CoinPackRow() {
    // Built on the first call and shared by later ones; the texts are empty because a row gets its
    // value and price when it is made from the template.
    static const Engine::TemplateRef row =
        Engine::MakeTemplate("CoinPackRow", [](Engine::SceneObject& root) {
            TemplateCard(root, {200, 140}, Colors::Card);
            TextBox(root, "CoinValue", "", {0.5f, 1}, {180, 50}, {0, -10}, 30);
            Engine::SceneObject& button =
                Panel(root, "Button", {0.5f, 0}, {170, 56}, {0, 12}, Colors::Grass);
            button.AddComponent<Engine::UI::Button>();
            TextBox(button, "PriceString", "", {0.5f, 0.5f}, {160, 50}, {}, 24, Colors::White);
        });
    return row;
}

void ChestButtons(Engine::SceneObject& shop, ChestUI& chests) {
    // The click handlers outlive this function, so they hold a Ref and look it up at each click:
    // once the chest UI is gone, a click does nothing.
    Engine::Ref<ChestUI> target(chests);
    float x = -300;
    // The index n is the chest number that goes to PurchaseChestButtonClick, so the buttons must
    // follow the order of k_ChestNames. The first three stand at x -300, 0 and 300; at 260 wide
    // they leave gaps of 40.
    for (std::int32_t n = 0; n < std::int32_t(std::size(k_ChestNames)); ++n, x += 300) {
        const std::string name = k_ChestNames[n];
        MakeButton(shop, name + "ChestButton", name + " Chest", {0.5f, 0.5f}, {260, 70}, {x, 150},
                   Colors::Sun, [target, n] {
                       if (ChestUI* c = target.get())
                           c->PurchaseChestButtonClick(n);
                   });
    }
}

void CoinPacks(Engine::SceneObject& shop, ShowShopMenu& page) {
    Engine::SceneObject& list = Place(shop, "ProductList", {0.5f, 0.5f}, {940, 150}, {0, -10});
    auto& layout = list.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    layout.spacing = 30;
    layout.childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // The controller sits on the shop object and gets the row template, the list to fill and the
    // page, so no pack is laid out here.
    auto& store = shop.AddComponent<StoreUIController>();
    store.coinPackTemplate = CoinPackRow();
    store.productList = list;
    store.shopMenu = page;
}

// Videos for coins, and the claim buttons of the two reward calendars.
void FreeCoins(Engine::SceneObject& shop) {
    // The two calendar integrations share a child object of the shop, apart from the page's own
    // components.
    Engine::SceneObject& calendars = shop.CreateChild("RewardCalendars");
    calendars.AddComponent<IntegrationDailyRewards>();
    calendars.AddComponent<IntegrationTimedRewards>();

    // The component comes before its button because the button's callback is bound to it; the
    // button is then handed back to the component.
    auto& video = shop.AddComponent<RewardVideoButton>();
    video.rewardButton =
        MakeButton(shop, "VideoButton", "Watch for 500", {0.5f, 0}, {250, 70}, {-420, 130},
                   Colors::Sky, On<RewardVideoButton>(video, &RewardVideoButton::WatchRewardAd));

    auto& ad = shop.AddComponent<RewardAdButton>();
    MakeButton(shop, "CoinAdButton", "Video: 250 Coins", {0.5f, 0}, {250, 70}, {-140, 130},
               Colors::Sky, On<RewardAdButton>(ad, &RewardAdButton::ShowRewardedAdToEarnCoins));
    ad.AdAvaialbe =
        Picture(shop, "AdReady", {0.5f, 0}, {28, 28}, {-30, 190}, "circle gradient:#8BE38F:#2E9E3A")
            .sceneObject();
    // Runs when the ad component reports a reward. Without a game manager no coins are added, but
    // the labels are still refreshed; the refresh follows the payment so that they show the new
    // amount.
    ad.rewardUser.AddWiredListener([] {
        if (auto* wallet = TowerDefense::Game::GameManager::instance())
            wallet->AddCurrency(k_CoinAdCoins);
        RefreshWalletLabels();
    });

    MakeGiftButton(shop, "DailyGiftButton", GiftButton::Calendar::Daily, 0, "Daily Gift", {0.5f, 0},
                   {250, 70}, {140, 130}, 18);
    MakeGiftButton(shop, "TimedGiftButton", GiftButton::Calendar::Timed, 0, "Timed Gift", {0.5f, 0},
                   {250, 70}, {420, 130}, 18);
}
} // namespace

Engine::Ref<ShowShopMenu> BuildShopPage(Engine::SceneObject& menuCanvas, Menu& menu,
                                        ChestUI& chests) {
    auto& page = MakePage<ShowShopMenu>(menuCanvas, "ShopPage");
    Engine::SceneObject& o = page.sceneObject();
    page.currencyText = AmountCounter(o, "CoinCounter", 24, k_CoinSprite);
    PageHeading(o, "Shop");

    ChestButtons(o, chests);
    CoinPacks(o, page);
    FreeCoins(o);
    MakeButton(o, "WheelButton", "Prize Wheel", {1, 0}, {240, 72}, {-32, 32}, Colors::Sun,
               On<Menu>(menu, &Menu::OpenSpinWheelPage));
    BackButton(o, menu);

    // Over the page while a purchase started here is on its way.
    Engine::SceneObject& pending =
        Panel(o, "PurchasePending", {0.5f, 0.5f}, {1280, 720}, {}, Colors::Counter);
    TextBox(pending, "Text", "Purchase in progress...", {0.5f, 0.5f}, {600, 80}, {}, 36,
            Colors::White);
    // Starts hidden; the page receives the panel below as its loading screen. Being built after
    // the page's other children, the panel lies over them.
    pending.SetActive(false);
    page.loadingInappPurchaseScreen = pending;
    return page;
}

} // namespace Content::RewardContent
