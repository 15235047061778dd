#include "content/rewards/RewardPageKit.h"
#include "content/rewards/RewardPages.h"

#include "packages/prizewheel/PrizeWheel.h"

namespace Content::RewardContent {

using namespace RewardKit;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {
// Clockwise from the pointer; the chances add up to 100.
const std::vector<PrizeWheel::Piece> k_Pieces = {
    {0, "50 Coins", 50, 30.0f, "ui/coin"},       {1, "100 Coins", 100, 25.0f, "ui/coin"},
    {2, "150 Coins", 150, 20.0f, "ui/coin"},     {3, "250 Coins", 250, 12.5f, "ui/coin-pile"},
    {4, "500 Coins", 500, 7.5f, "ui/coin-pile"}, {5, "1000 Coins", 1000, 5.0f, "ui/coin-chest"},
};
} // namespace

Engine::Ref<RewardUIWindow> BuildRewardPage(Engine::SceneObject& menuCanvas) {
    auto& page = MakePage<RewardUIWindow>(menuCanvas, "RewardPage");
    Engine::SceneObject& o = page.sceneObject();
    page.currencyText = Counter(o, "CoinCounter", 24);
    page.gemsCurrencyText = Counter(o, "GemCounter", 230);
    Engine::SceneObject& card =
        Box(o, "Card", {0.5f, 0.5f}, {640, 440}, {}, Colors::Card).sceneObject();
    page.titleText = Text(card, "Title", "Reward", {0.5f, 1}, {600, 70}, {0, -20}, 44);
    page.rewardImage = Picture(card, "RewardImage", {0.5f, 0.5f}, {140, 140}, {0, 30}, "");
    page.rewardText = Text(card, "RewardText", "", {0.5f, 0.5f}, {600, 60}, {0, -80}, 30);
    page.calimRewardButton = MakeButton(card, "ClaimButton", "Calim Reward", {0.5f, 0}, {300, 80},
                                        {0, 28}, Colors::Grass);
    // The claim's action is set by whoever announces a reward.
    return page;
}

Engine::Ref<Demo> BuildSpinWheelPage(Engine::SceneObject& menuCanvas, Menu& menu) {
    auto& page = MakePage<SimpleMainMenuPage>(menuCanvas, "SpinWheelPage");
    Engine::SceneObject& o = page.sceneObject();
    page.currencyText = Counter(o, "CoinCounter", 24);
    page.spinsText = Counter(o, "SpinCounter", 230);
    Text(o, "Heading", "Prize Wheel", {0.5f, 1}, {600, 80}, {0, -20}, 48, Colors::White);

    Engine::SceneObject& wheelObject =
        Box(o, "PrizeWheel", {0.5f, 0.5f}, {380, 380}, {0, 10}, Colors::Sun).sceneObject();
    auto& wheel = wheelObject.AddComponent<PrizeWheel::Wheel>();
    wheel.pieces = k_Pieces;
    wheel.spinDuration = 3.0f;
    for (const PrizeWheel::Piece& piece : k_Pieces)
        Text(wheelObject, "Piece" + std::to_string(piece.index), piece.label, {0.5f, 0.5f},
             {160, 30}, {0, 150.0f - 60.0f * float(piece.index)}, 20);
    Picture(o, "Pointer", {0.5f, 0.5f}, {40, 40}, {0, 215}, "ui/pointer");

    auto& demo = o.AddComponent<Demo>();
    demo.prizeWheel = wheel;
    demo.mainMenu = menu;
    demo.uiSpinButton =
        MakeButton(o, "SpinButton", "Spin", {0.5f, 0}, {260, 80}, {0, 30}, Colors::Berry);
    demo.uiSpinButtonText = demo.uiSpinButton->GetComponentInChildren<Engine::UI::Label>();
    demo.remainingSpinsText =
        Text(o, "RemainingSpins", "", {1, 0}, {260, 60}, {-40, 40}, 28, Colors::White);
    MakeButton(o, "BackButton", "Back", {0, 0}, {200, 72}, {32, 32}, Colors::Stone,
               On<Menu>(menu, &Menu::Back));
    return demo;
}

} // namespace Content::RewardContent
