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
    auto& tween = object.AddComponent<Tweening::Tween>();
    tween.target = Tweening::Tween::Target::LocalScale;
    tween.fromCurrent = false;
    tween.from = Engine::Vector3(0.6f, 0.6f, 1);
    tween.to = Engine::Vector3(1, 1, 1);
    tween.duration = 0.35f;
    tween.ease = Tweening::Ease::OutBack;
    return tween;
}
} // namespace

Engine::Ref<ChestUI> BuildChestPage(Engine::SceneObject& menuCanvas, Menu& menu) {
    auto& page = MakePage<SimpleMainMenuPage>(menuCanvas, "ChestPage");
    Engine::SceneObject& o = page.sceneObject();
    page.currencyText = AmountCounter(o, "CoinCounter", 24);
    PageHeading(o, "Your Chest");

    auto& chests = o.AddComponent<ChestUI>();
    chests.mainMenu = menu;
    for (const char* name : k_ChestNames)
        chests.chest.push_back(Engine::DataAssets::Get<Chest>(name));

    Engine::SceneObject& stage = Place(o, "Stage", {0.5f, 0.5f}, {400, 300}, {0, 40});
    chests.closeChestImage = Picture(stage, "ClosedChest", {0.5f, 0.5f}, {260, 220}, {}, "");
    chests.openChestImage = Picture(stage, "OpenChest", {0.5f, 0.5f}, {260, 220}, {}, "");
    chests.chestImageAnimation = Pop(stage);
    Engine::SceneObject& particles = stage.CreateChild("ChestParticles");
    auto& burst = particles.AddComponent<Engine::ParticleSystem>();
    burst.playOnAwake = false;
    burst.loop = false;
    burst.duration = 0.5f;
    burst.startLifetime = 0.6f;
    burst.emissionRate = 80;
    burst.maxParticles = 60;
    chests.OpenChestParticles = burst;

    Engine::SceneObject& display =
        Panel(o, "RewardDisplay", {0.5f, 0.5f}, {300, 80}, {0, -150}, Colors::Counter);
    chests.RewardSceneObject = display;
    chests.rewardCoinsImage = Picture(display, "RewardPicture", {0, 0.5f}, {56, 56}, {12, 0}, "");
    chests.rewardCoinsText =
        TextBox(display, "RewardCoins", "0", {1, 0.5f}, {200, 60}, {-16, 0}, 36, Colors::White);
    chests.rewardTextAnimation = Pop(display);

    chests.claimRewardButton =
        MakeButton(o, "ClaimButton", "Claim", {0.5f, 0}, {260, 80}, {0, 30}, Colors::Grass,
                   On<ChestUI>(chests, &ChestUI::ClaimNextReward));
    MakeButton(o, "CloseButton", "Close", {0, 0}, {200, 72}, {32, 32}, Colors::Stone,
               On<ChestUI>(chests, &ChestUI::CloseRewardUI));
    return chests;
}

} // namespace Content::RewardContent
