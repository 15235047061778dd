#include "content/rewards/RewardPages.h"

#include "rewards/RewardManager.h"

namespace Content {

RewardPages BuildRewardPages(Engine::SceneObject& menuCanvas,
                             TowerDefense::UI::HUD::TowerDefenseMainMenu& menu) {
    RewardContent::BuildServices();
    // Made before the pages, so its first frame comes before the wheel page's.
    menuCanvas.CreateChild("DailySpin").AddComponent<RewardManager>().mainMenu = menu;

    RewardPages pages;
    pages.rewardPage = RewardContent::BuildRewardPage(menuCanvas);
    pages.wheel = RewardContent::BuildSpinWheelPage(menuCanvas, menu);
    pages.chests = RewardContent::BuildChestPage(menuCanvas, menu);
    pages.shopPage = RewardContent::BuildShopPage(menuCanvas, menu, *pages.chests);
    pages.spinWheelPage = pages.wheel->GetComponent<SimpleMainMenuPage>();
    pages.chestPage = pages.chests->GetComponent<SimpleMainMenuPage>();

    menu.rewardPage = pages.rewardPage.get();
    menu.spinWheelPage = pages.spinWheelPage.get();
    menu.ChestPage = pages.chestPage.get();
    menu.ShopSelectMenu = pages.shopPage.get();
    return pages;
}

} // namespace Content
