/*
 * Puts the reward pages together and connects them to the main menu. BuildRewardPages calls the
 * page builders in a fixed order, gathers their references and then gives the menu the pages it
 * opens itself. The two small helpers above it give the pages a common counter and heading.
 */
#include "content/rewards/RewardPages.h"

#include "content/style/MenuStyle.h"
#include "rewards/RewardManager.h"

namespace Content {

namespace RewardContent {

Engine::UI::Label& AmountCounter(Engine::SceneObject& page, const std::string& name, float x,
                                 const std::string& icon) {
    Engine::SceneObject& bar = Menu::CounterBar(page, name, x);
    Menu::CounterIcon(bar, icon);
    Engine::UI::Label& amount = Menu::TextBox(bar, "Amount", "0", {1, 0.5f}, {126, 48}, {-12, 0},
                                              26, Menu::Colors::White, true);
    // Right aligned so that the last digit stays put and a growing amount extends towards the
    // icon.
    amount.alignment = Engine::UI::TextAnchor::MiddleRight;
    return amount;
}

Engine::UI::Label& PageHeading(Engine::SceneObject& page, const std::string& text) {
    return Menu::TextBox(page, "Heading", text, {0.5f, 1}, {600, 80}, {0, -20}, 48,
                         Menu::Colors::White);
}

} // namespace RewardContent

RewardPages BuildRewardPages(Engine::SceneObject& menuCanvas,
                             TowerDefense::UI::HUD::TowerDefenseMainMenu& menu) {
    // Comes before the builders because they look things up while building, such as the chest
    // assets BuildChestPage fetches by name.
    RewardContent::BuildServices();
    // Made before the pages, so its first frame comes before the wheel page's.
    menuCanvas.CreateChild("DailySpin").AddComponent<RewardManager>().mainMenu = menu;

    RewardPages pages;
    pages.rewardPage = RewardContent::BuildRewardPage(menuCanvas);
    pages.wheel = RewardContent::BuildSpinWheelPage(menuCanvas, menu);
    pages.chests = RewardContent::BuildChestPage(menuCanvas, menu);
    // Has to follow the chest page, whose ChestUI it takes by reference.
    pages.shopPage = RewardContent::BuildShopPage(menuCanvas, menu, *pages.chests);
    pages.giftsPage = RewardContent::BuildGiftsPage(menuCanvas, menu);
    // The wheel and chest builders return the working component, so the page is fetched from the
    // same object.
    pages.spinWheelPage = pages.wheel->GetComponent<SimpleMainMenuPage>();
    pages.chestPage = pages.chests->GetComponent<SimpleMainMenuPage>();

    menu.rewardPage = pages.rewardPage.get();
    menu.spinWheelPage = pages.spinWheelPage.get();
    menu.ChestPage = pages.chestPage.get();
    menu.ShopSelectMenu = pages.shopPage.get();

    // Each step of the search may find nothing, and then no button is wired, but the gifts page is
    // still built and returned. The lookup is by object name, so renaming "RewardsButton" silently
    // cuts the link.
    if (Engine::Component* title = menu.titleMenu.component())
        if (Engine::Transform* rewards = title->transform().Find("RewardsButton"))
            if (auto* button = rewards->sceneObject().GetComponent<Engine::UI::Button>())
                button->onClick.AddWiredListener(
                    Menu::ShowPageWithSound(menu, pages.giftsPage.get()));
    return pages;
}

} // namespace Content
