/*
 * Builds the chest page: a view with a card for each chest on sale, and a second view where a
 * bought chest is opened and its reward claimed. Both hang under one page object that also carries
 * the ChestUI, and the builder's main work is to hand that component the images, texts, tweens and
 * particles it drives. The chest list has to be filled before the cards are made, because the
 * cards are built from it.
 */
#include "content/rewards/RewardPages.h"
#include "content/style/MenuStyle.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/DataAsset.h"
#include "packages/tween/Tween.h"

namespace Content::RewardContent {

using namespace Content::Menu;
using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {
// A short pop of the object's scale, replayed on every claim.
Tweening::Tween& Pop(Engine::SceneObject& object) {
    // Starts from a fixed 0.6 rather than the current scale, so a replay that interrupts a running
    // pop looks the same as the first. OutBack overshoots full size a little before settling at 1.
    auto& tween = object.AddComponent<Tweening::Tween>();
    tween.target = Tweening::Tween::Target::LocalScale;
    tween.fromCurrent = false;
    tween.from = Engine::Vector3(0.6f, 0.6f, 1);
    tween.to = Engine::Vector3(1, 1, 1);
    tween.duration = 0.35f;
    tween.ease = Tweening::Ease::OutBack;
    return tween;
}

// The three chests on sale, each with its picture, price and a buy button, and a way back.
Engine::SceneObject& ChestChoice(Engine::SceneObject& page, ChestUI& chests, Menu& menu) {
    Engine::SceneObject& choice = Fill(page, "ChestChoice");
    Engine::Ref<ChestUI> target(chests);
    float x = -330;
    // The step of x is in the loop header, so a missing chest leaves its slot empty instead of
    // shifting the others. Three chests sit at -330, 0 and 330; cards 290 wide leave gaps of 40.
    for (std::int32_t n = 0; n < std::int32_t(chests.chest.size()); ++n, x += 330) {
        const Chest* chest = chests.chest[std::size_t(n)];
        if (!chest)
            continue;
        const std::string name = chest->displayName();
        Engine::SceneObject& card =
            Panel(choice, name + "Card", {0.5f, 0.5f}, {290, 360}, {x, 10}, Colors::Card);
        TextBox(card, "Name", name + " Chest", {0.5f, 1}, {270, 50}, {0, -14}, 30, Colors::Ink,
                true);
        Picture(card, "Picture", {0.5f, 0.5f}, {190, 160}, {0, 30}, chest->closedChestImage);
        Engine::SceneObject& price = Place(card, "Price", {0.5f, 0}, {200, 40}, {0, 100});
        Picture(price, "Coin", {0, 0.5f}, {34, 34}, {10, 0}, k_CoinSprite);
        TextBox(price, "Amount", std::to_string(chest->priceToPurchaseChest), {1, 0.5f}, {150, 40},
                {}, 28, Colors::Ink, true)
            .alignment = Engine::UI::TextAnchor::MiddleLeft;
        // The button passes the chest's index in the list, not the chest, so the list must keep
        // its order after the cards exist.
        MakeButton(card, "BuyButton", "Buy", {0.5f, 0}, {200, 64}, {0, 24}, Colors::Grass,
                   [target, n] {
                       if (ChestUI* c = target.get())
                           c->PurchaseChestButtonClick(n);
                   });
    }
    BackButton(choice, menu);
    return choice;
}
} // namespace

Engine::Ref<ChestUI> BuildChestPage(Engine::SceneObject& menuCanvas, Menu& menu) {
    auto& page = MakePage<SimpleMainMenuPage>(menuCanvas, "ChestPage");
    Engine::SceneObject& o = page.sceneObject();
    page.currencyText = AmountCounter(o, "CoinCounter", 24, k_CoinSprite);
    PageHeading(o, "Chests");

    // Shares the page's object, which lets BuildRewardPages find the page again from the returned
    // ChestUI.
    auto& chests = o.AddComponent<ChestUI>();
    chests.mainMenu = menu;
    for (const char* name : k_ChestNames)
        chests.chest.push_back(Engine::DataAssets::Get<Chest>(name));
    chests.chestChoice = ChestChoice(o, chests, menu);

    Engine::SceneObject& opened = Fill(o, "OpenedChest");
    chests.openedChestView = opened;
    Engine::SceneObject& stage = Place(opened, "Stage", {0.5f, 0.5f}, {400, 300}, {0, 40});
    chests.closeChestImage = Picture(stage, "ClosedChest", {0.5f, 0.5f}, {260, 220}, {}, "");
    chests.openChestImage = Picture(stage, "OpenChest", {0.5f, 0.5f}, {260, 220}, {}, "");
    // The tween is on the stage, so both chest pictures, its children, scale together.
    chests.chestImageAnimation = Pop(stage);
    Engine::SceneObject& particles = stage.CreateChild("ChestParticles");
    auto& burst = particles.AddComponent<Engine::ParticleSystem>();
    // Nothing is emitted until the burst is played from code. One run gives about 80 * 0.5 = 40
    // particles, under the cap of 60.
    burst.playOnAwake = false;
    burst.loop = false;
    burst.duration = 0.5f;
    burst.startLifetime = 0.6f;
    burst.emissionRate = 80;
    burst.maxParticles = 60;
    chests.OpenChestParticles = burst;

    Engine::SceneObject& display =
        Panel(opened, "RewardDisplay", {0.5f, 0.5f}, {300, 80}, {0, -150}, Colors::Counter);
    chests.RewardSceneObject = display;
    chests.rewardCoinsImage = Picture(display, "RewardPicture", {0, 0.5f}, {56, 56}, {12, 0}, "");
    chests.rewardCoinsText =
        TextBox(display, "RewardCoins", "0", {1, 0.5f}, {200, 60}, {-16, 0}, 36, Colors::White);
    // Sits on the panel so that the reward's picture and amount pop as one.
    chests.rewardTextAnimation = Pop(display);

    chests.claimRewardButton =
        MakeButton(opened, "ClaimButton", "Claim", {0.5f, 0}, {260, 80}, {0, 30}, Colors::Grass,
                   On<ChestUI>(chests, &ChestUI::ClaimNextReward));
    // Like Claim, bound through On to a ChestUI method; only the buttons call into the component
    // here.
    MakeButton(opened, "CloseButton", "Close", {0, 0}, {200, 72}, {32, 32}, Colors::Stone,
               On<ChestUI>(chests, &ChestUI::CloseRewardUI));
    return chests;
}

} // namespace Content::RewardContent
