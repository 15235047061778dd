/*
 * Builds the page that announces a reward and the page with the prize wheel. Both create their
 * widgets and hand references to the component that runs the page, leaving behaviour to
 * RewardUIWindow, Demo and PrizeWheel::Wheel. The single table of pieces feeds both the drawn face
 * and the wheel's logic, which keeps the label under the pointer and the prize in step.
 */
#include "content/rewards/RewardPages.h"
#include "content/style/MenuStyle.h"

#include "engine/ui/WheelFace.h"
#include "packages/prizewheel/PrizeWheel.h"

namespace Content::RewardContent {

using namespace Content::Menu;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {
// Clockwise from the pointer; the chances add up to 100.
const std::vector<PrizeWheel::Piece> k_Pieces = {
    {0, "50 Coins", 50, 30.0f, k_CoinSprite},   {1, "100 Coins", 100, 25.0f, k_CoinSprite},
    {2, "150 Coins", 150, 20.0f, k_CoinSprite}, {3, "250 Coins", 250, 12.5f, k_CoinSprite},
    {4, "500 Coins", 500, 7.5f, k_CoinSprite},  {5, "1000 Coins", 1000, 5.0f, k_CoinSprite},
};
} // namespace

// Returns the window with its texts, picture and button wired, but with no action on the button.
// The title and picture have starting values, while the reward text is empty until a reward is
// announced.
Engine::Ref<RewardUIWindow> BuildRewardPage(Engine::SceneObject& menuCanvas) {
    auto& page = MakePage<RewardUIWindow>(menuCanvas, "RewardPage");
    Engine::SceneObject& o = page.sceneObject();
    page.currencyText = AmountCounter(o, "CoinCounter", 24, k_CoinSprite);
    page.gemsCurrencyText = AmountCounter(o, "GemCounter", 230, k_GemSprite);
    Engine::SceneObject& card = Panel(o, "Card", {0.5f, 0.5f}, {640, 440}, {}, Colors::Card);
    page.titleText = TextBox(card, "Title", "Reward", {0.5f, 1}, {600, 70}, {0, -20}, 44);
    // The daily spin announces a spin; a wheel prize sets its own picture.
    page.rewardImage =
        Picture(card, "RewardImage", {0.5f, 0.5f}, {140, 140}, {0, 30}, k_SpinSprite);
    page.rewardText = TextBox(card, "RewardText", "", {0.5f, 0.5f}, {600, 60}, {0, -80}, 30);
    page.calimRewardButton = MakeButton(card, "ClaimButton", "Calim Reward", {0.5f, 0}, {300, 80},
                                        {0, 28}, Colors::Grass);
    // The claim's action is set by whoever announces a reward.
    return page;
}

// Returns the Demo component rather than the page, since the spin button, the wheel and the
// remaining-spins text are tied together there.
Engine::Ref<Demo> BuildSpinWheelPage(Engine::SceneObject& menuCanvas, Menu& menu) {
    auto& page = MakePage<SimpleMainMenuPage>(menuCanvas, "SpinWheelPage");
    Engine::SceneObject& o = page.sceneObject();
    page.currencyText = AmountCounter(o, "CoinCounter", 24, k_CoinSprite);
    page.spinsText = AmountCounter(o, "SpinCounter", 230, k_SpinSprite);
    PageHeading(o, "Prize Wheel");

    // The wheel: a rim, the turning face of coloured sectors with their labels, a hub, and the
    // pointer at the top that the winner stops under.
    Picture(o, "Rim", {0.5f, 0.5f}, {404, 404}, {0, 10},
            "circle gradient:#FFE082:#F5A300 outline:#B8730A shadow");
    // The face is 380 wide on a rim of 404 with the same centre, so a band of 12 shows around it.
    Engine::SceneObject& wheelObject = Place(o, "PrizeWheel", {0.5f, 0.5f}, {380, 380}, {0, 10});
    auto& face = wheelObject.AddComponent<Engine::UI::WheelFace>();
    const Engine::Color sectorColors[] = {
        Colors::Berry,          Colors::Sun, Colors::Sky, Colors::Grass, {0.62f, 0.42f, 0.87f, 1},
        {1.0f, 0.55f, 0.35f, 1}};
    // Sectors are added in table order, the order the wheel gets its pieces in. The colour follows
    // the piece's index and wraps after six: an index of 6 would take the first colour again.
    for (const PrizeWheel::Piece& piece : k_Pieces)
        face.sectors.push_back({piece.label, sectorColors[size_t(piece.index) % 6]});
    face.labelSize = 22;
    // Shares the object with the face, so that turning this object turns the drawn sectors too.
    auto& wheel = wheelObject.AddComponent<PrizeWheel::Wheel>();
    wheel.pieces = k_Pieces;
    // The hub and the pointer are children of the page, not of the wheel object, so they stay
    // still while it turns.
    Picture(o, "Hub", {0.5f, 0.5f}, {64, 64}, {0, 10},
            "circle gradient:#FFFFFF:#D7DCE0 outline:#8C96A0 shadow");
    // Centred at 204 and 56 high, it reaches from 232 down to 176. The face's top edge is at 200,
    // so the pointer overlaps it by 24.
    Picture(o, "Pointer", {0.5f, 0.5f}, {48, 56}, {0, 204}, k_PointerSprite);

    auto& demo = o.AddComponent<Demo>();
    demo.prizeWheel = wheel;
    demo.mainMenu = menu;
    demo.uiSpinButton =
        MakeButton(o, "SpinButton", "Spin", {0.5f, 0}, {260, 80}, {0, 30}, Colors::Berry);
    // The label is looked up among the button's children, so MakeButton must have created it by
    // now.
    demo.uiSpinButtonText = demo.uiSpinButton->GetComponentInChildren<Engine::UI::Label>();
    demo.remainingSpinsText =
        TextBox(o, "RemainingSpins", "", {1, 0}, {260, 60}, {-40, 40}, 28, Colors::White);
    BackButton(o, menu);
    return demo;
}

} // namespace Content::RewardContent
