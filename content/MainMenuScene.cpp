#include "content/MainMenuScene.h"

#include "content/SoundLibrary.h"
#include "content/MainMenuPages.h"
#include "content/StageBackdrop.h"
#include "content/levels/LevelListContent.h"
#include "content/modes/ModePages.h"
#include "content/rewards/RewardPages.h"
#include "content/stable/StablePages.h"
#include "data/GameManager.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

namespace Content {

namespace {

// The progress store survives every load; a copy in a later load of this scene removes itself.
void BuildGameManager() {
    auto& manager =
        Engine::CreateObject("GameManager").AddComponent<TowerDefense::Game::GameManager>();
    manager.levelList =
        Engine::DataAssets::Get<Core::Game::LevelList>(Core::Game::k_LevelListAssetName);
    manager.gameMixer = Engine::DataAssets::Get<Engine::AudioMixer>(k_GameMixerAsset);
    manager.masterVolumeParameter = k_MasterVolumeParameter;
    manager.sfxVolumeParameter = k_SfxVolumeParameter;
    manager.musicVolumeParameter = k_MusicVolumeParameter;
}

void BuildMenu() {
    Engine::SceneObject& root = Engine::CreateObject("MainMenu");
    auto& menu = root.AddComponent<Menu::Menu>();

    Engine::SceneObject& canvasObject = root.CreateChild("Canvas");
    canvasObject.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas.referenceResolution = {1280, 720};
    // Every page is laid out inside 1280 x 720 from the edges and the centre; expanding keeps
    // that box inside windows of any shape, from 4:3 to 21:9 and portrait.
    canvas.scaleMode = Engine::UI::CanvasScaleMode::Expand;
    canvas.keyboardNavigation = true;
    Engine::SceneObject& background = Menu::Fill(canvasObject, "Background");
    auto& sky = background.AddComponent<Engine::UI::Image>();
    sky.sprite = Menu::k_BackgroundSprite;
    sky.raycastTarget = false;

    Menu::BuildTitlePage(canvasObject, menu);
    Menu::BuildPlaceholderPages(canvasObject, menu);
    const Content::StablePages stable = Content::BuildStablePages(canvasObject, menu);
    auto& backdrop = background.AddComponent<StageBackdrop>();
    backdrop.background = sky;
    for (const auto& page : {stable.horseShop, stable.decorate, stable.riders})
        if (page)
            backdrop.stagePages.push_back(page->canvas);
    Content::BuildRewardPages(canvasObject, menu);
    Modes::BuildModePages(canvasObject, menu);
    // Last, so the window and messages draw over any page a later part shows outside the stack.
    Menu::BuildMessagePages(canvasObject, menu);
    Menu::BuildToast(canvasObject);
}

} // namespace

void RegisterMainMenuScene() {
    Engine::DataAssetRegistry::Register(Core::Game::k_LevelListAssetName, [] {
        return std::unique_ptr<Engine::DataAsset>(Core::Game::MakeDefaultLevelList());
    });
    RegisterGameMixer();
    Engine::SceneRegistry::Register("MainMenu", [] {
        BuildGameManager();
        BuildSoundManager();
        BuildMenu();
    });
}

} // namespace Content
