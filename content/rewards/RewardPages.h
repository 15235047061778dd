#pragma once
// The main menu's reward pages: the prize wheel, the reward page, the chest page and the shop
// with its chests, coin packs, videos and gifts; and the services they use.
//
//   auto& menu = root.AddComponent<TowerDefenseMainMenu>();
//   ... the menu's canvas, title page ...
//   Content::BuildRewardPages(canvasObject, menu);
//   ... the confirmation window last, so it draws on top ...
//
// Contract:
// - Call it after the menu component is added and before any other page reads the wallet on
//   its first frame: the daily free spin (RewardManager) is made first, so it runs after the
//   menu's own first frame (title, coin offer) and before the wheel page writes its spins.
// - Sets the menu's spinWheelPage, rewardPage, ChestPage and ShopSelectMenu to the pages
//   "SpinWheelPage", "RewardPage", "ChestPage" and "ShopPage" under `menuCanvas`, and adds
//   "GiftsPage" (the two reward calendars), which the title page's "RewardsButton", when the
//   title page is already built, opens.
// - Makes the root objects "InAppPurchaser" (the coin and spin packs), "PremiumFeatures" and
//   "Reviews", which survive scene loads (a later load's copies remove themselves), and the
//   chest assets "Wooden", "Golden" and "Legendary".

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "rewards/ChestUI.h"
#include "rewards/Demo.h"
#include "rewards/GiftButton.h"
#include "rewards/RewardUIWindow.h"
#include "rewards/ShowShopMenu.h"
#include "ui/menus/SimpleMainMenuPage.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <string>

namespace Content {

struct RewardPages {
    Engine::Ref<SimpleMainMenuPage> spinWheelPage;
    Engine::Ref<Demo> wheel;
    Engine::Ref<RewardUIWindow> rewardPage;
    Engine::Ref<SimpleMainMenuPage> chestPage;
    Engine::Ref<ChestUI> chests;
    Engine::Ref<ShowShopMenu> shopPage;
    Engine::Ref<SimpleMainMenuPage> giftsPage;
};

RewardPages BuildRewardPages(Engine::SceneObject& menuCanvas,
                             TowerDefense::UI::HUD::TowerDefenseMainMenu& menu);

namespace RewardContent {
/// The chests on sale, by chest number.
inline constexpr const char* k_ChestNames[] = {"Wooden", "Golden", "Legendary"};

/// The reward pages' counter: a bar at the top left of the page, `x` from its left edge, with
/// its icon at the left and the amount on its "Amount" box.
Engine::UI::Label& AmountCounter(Engine::SceneObject& page, const std::string& name, float x,
                                 const std::string& icon);
/// The reward pages' heading at the top centre.
Engine::UI::Label& PageHeading(Engine::SceneObject& page, const std::string& text);

// The page builders, in the order BuildRewardPages calls them.
void BuildServices();
Engine::Ref<RewardUIWindow> BuildRewardPage(Engine::SceneObject& menuCanvas);
Engine::Ref<Demo> BuildSpinWheelPage(Engine::SceneObject& menuCanvas,
                                     TowerDefense::UI::HUD::TowerDefenseMainMenu& menu);
Engine::Ref<ChestUI> BuildChestPage(Engine::SceneObject& menuCanvas,
                                    TowerDefense::UI::HUD::TowerDefenseMainMenu& menu);
Engine::Ref<SimpleMainMenuPage> BuildGiftsPage(Engine::SceneObject& menuCanvas,
                                               TowerDefense::UI::HUD::TowerDefenseMainMenu& menu);
/// A claim button of a reward calendar whose caption says what it pays or when it is ready.
GiftButton& MakeGiftButton(Engine::SceneObject& parent, const std::string& name,
                           GiftButton::Calendar calendar, int timedIndex, const std::string& title,
                           Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position,
                           float fontSize);
Engine::Ref<ShowShopMenu> BuildShopPage(Engine::SceneObject& menuCanvas,
                                        TowerDefense::UI::HUD::TowerDefenseMainMenu& menu,
                                        ChestUI& chests);
} // namespace RewardContent

} // namespace Content
