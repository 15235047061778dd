/*
 * Assembles the runner scene in code and registers the builder under the scene's name.
 * BuildRunnerScene creates the input manager and the services, then the colours and the road, then
 * the explosion, player, camera and HUD. The GameManager comes back from BuildServices so that the
 * player, built later, can be linked to it. One TunnelMaterials set runs through both the colour
 * setup and the road templates, and the fog set up with the colours also supplies the camera's
 * background.
 */
#include "content/runner/RunnerScene.h"

#include "content/runner/RoadBender.h"
#include "content/runner/RunnerHud.h"
#include "content/runner/RunnerTemplates.h"
#include "content/style/MenuStyle.h"
#include "data/PreferenceKeys.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "packages/mobile/MobileServices.h"
#include "rewards/PremiumFeaturesManager.h"
#include "runner/AdDisplayer.h"
#include "runner/AndroidBackButtonHandler.h"
#include "runner/AppInfo.h"
#include "runner/CameraController.h"
#include "runner/CoinManager.h"
#include "runner/ColorManager.h"
#include "runner/DailyRewardController.h"
#include "runner/GameManager.h"
#include "runner/InputManager.h"
#include "runner/MobileHooks.h"
#include "runner/PlayerController.h"
#include "runner/RoadManager.h"
#include "runner/ScoreManager.h"
#include "runner/ScreenshotSharer.h"
#include "stable/CharacterManager.h"
#include "ui/menus/modes/SceneLoader.h"

namespace Content::Runner {

using namespace Content::Menu;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr int k_RoadLength = 12;
// The player starts at the origin, so this is also the camera's starting position: 1 unit up and
// 3.8 back along z.
const Vector3 k_CameraOffset{0, 1.0f, -3.8f};

// Run palettes: the fog and floor pick from these.
const std::vector<Color> k_Palette = {
    {0.28f, 0.34f, 0.70f, 1}, {0.66f, 0.28f, 0.60f, 1}, {0.16f, 0.52f, 0.56f, 1},
    {0.70f, 0.44f, 0.20f, 1}, {0.26f, 0.50f, 0.30f, 1},
};

// Copies the run's fog colour into the camera's background, so the far end of the tunnel
// fades into the same colour.
class BackgroundFromFog : public Engine::Component {
protected:
    // Repeated every frame rather than done once, so a fog colour that changes later still reaches
    // the background. Without a Camera on the same object it does nothing.
    void LateUpdate() override {
        if (auto* camera = GetComponent<Engine::Camera>())
            camera->backgroundColor = Engine::RenderSettings::current().fogColor;
    }
};

::Runner::GameManager& BuildServices() {
    // The game's services start with the main menu; a run begun straight in the runner starts
    // them here, so its leaderboard, achievements and videos work the same.
    if (!PremiumFeaturesManager::Instance())
        Engine::CreateObject("PremiumFeatures").AddComponent<PremiumFeaturesManager>();
    // Persistent services first; copies in a reloaded scene vanish as they are created.
    auto& game = Engine::CreateObject("RunnerGameManager").AddComponent<::Runner::GameManager>();
    game.minMoveSpeed = 6;
    game.maxMoveSpeed = 16;
    game.accelIndex = 0.03f;
    game.coinFrequency = 0.35f;
    Engine::CreateObject("ScoreManager").AddComponent<::Runner::ScoreManager>();
    Engine::CreateObject("CoinManager").AddComponent<::Runner::CoinManager>();
    Engine::CreateObject("DailyReward").AddComponent<::Runner::DailyRewardController>();
    Engine::CreateObject("AdDisplayer").AddComponent<::Runner::AdDisplayer>();
    SceneObject& app = Engine::CreateObject("AppInfo");
    auto& info = app.AddComponent<::Runner::AppInfo>();
    info.storeUrl = "https://store.manehaven.example/app/manehaven";
    info.homepageUrl = "https://manehaven.example/";
    info.twitterUrl = "https://manehaven.example/social/updates";
    info.facebookUrl = "https://manehaven.example/social/community";
    app.AddComponent<::Runner::AndroidBackButtonHandler>();
    Engine::CreateObject("ScreenshotSharer").AddComponent<::Runner::ScreenshotSharer>();
    SceneObject& hooks = Engine::CreateObject("MobileHooks");
    hooks.AddComponent<::Runner::RatingRequester>();
    auto& reporter = hooks.AddComponent<::Runner::ScoreReporter>();
    auto& unlocker = hooks.AddComponent<::Runner::AchievementUnlocker>();
    unlocker.achievements = {{10, "First Ten"}, {50, "Half Way"}, {100, "Hundred Club"}};
    // The board and achievement names are read back from the components that use them, so each
    // name is written in one place and an entry added to the list above is declared as well.
    Mobile::GameServices& services = Mobile::MobileServices::instance().gameServices();
    services.DeclareLeaderboard(reporter.leaderboardName);
    for (const auto& a : unlocker.achievements)
        services.DeclareAchievement(a.name);
    Engine::CreateObject("CharacterManager").AddComponent<::Runner::CharacterManager>().characters =
        CharacterTemplates();
    return game;
}

void BuildColours(const TunnelMaterials& materials) {
    auto& colours = Engine::CreateObject("ColorManager").AddComponent<::Runner::ColorManager>();
    colours.listColor = k_Palette;
    using ::Runner::ColorMode;
    // Only the UseDefault entries, ceiling and rings, carry a colour of their own; the others
    // leave it empty and name the mode that decides it.
    colours.ColorDataList = {
        {materials.walls, {}, ColorMode::BaseOnFog},
        {materials.ceiling, {0.10f, 0.10f, 0.16f, 1}, ColorMode::UseDefault},
        {materials.floor, {}, ColorMode::Random},
        {materials.rings, {0.55f, 0.95f, 1.00f, 1}, ColorMode::UseDefault},
        {materials.obstacles, {}, ColorMode::Random},
    };
    auto& look = Engine::RenderSettings::current();
    look.fog = true;
    // Linear fog grows evenly between the two distances: nothing at 12, half at 48.5, full at 85.
    // The camera's far plane is at 200, so the road has faded out completely well before it would
    // be clipped. Keep the end distance below the far plane when changing either.
    look.fogMode = Engine::FogMode::Linear;
    look.fogStartDistance = 12;
    look.fogEndDistance = 85;
    look.ambientLight = {0.45f, 0.45f, 0.50f, 1};
    SceneObject& sun = Engine::CreateObject("Light");
    sun.transform().SetEulerAngles({40, 20, 0});
    sun.AddComponent<Engine::Light>().intensity = 0.9f;
}

// The chosen character (the character pages keep the choice), at the start of the road.
::Runner::PlayerController& BuildPlayer() {
    const auto& models = CharacterTemplates();
    // The saved choice is an index into the template list, so reordering that list changes which
    // character a saved number means. A number outside the list falls back to the first: with
    // three models, a saved 5 gives 0. The preference itself is left as it was. The list must hold
    // at least one model.
    int chosen = PreferenceKeys::MerroCurrentCharacter.Get();
    if (chosen < 0 || chosen >= int(models.size()))
        chosen = 0;
    SceneObject& player =
        models[size_t(chosen)]->Instantiate(Vector3::zero(), Engine::Quaternion::identity());
    // Each character template must carry a PlayerController, as the result is dereferenced
    // directly.
    return *player.GetComponent<::Runner::PlayerController>();
}

void BuildExplosion() {
    SceneObject& o = Engine::CreateObject("Explosion");
    o.tag = "ParticleSystem";
    auto& burst = o.AddComponent<Engine::ParticleSystem>();
    // Stays idle until something plays it, then stops by itself because it doesn't loop.
    burst.playOnAwake = false;
    burst.loop = false;
    burst.duration = 0.25f;
    // 240 a second for 0.25 seconds makes about 60 particles. Each lives 0.7 seconds, so a whole
    // burst is alive at once and still fits under the cap of 120; a longer duration or higher rate
    // needs that cap checked again.
    burst.emissionRate = 240;
    burst.startLifetime = 0.7f;
    burst.startSpeed = 5;
    burst.startSize = 0.22f;
    burst.coneAngle = 180;
    burst.maxParticles = 120;
}

void BuildCamera() {
    SceneObject& o = Engine::CreateObject("MainCamera");
    o.tag = "MainCamera";
    o.transform().SetPosition(k_CameraOffset);
    o.transform().SetEulerAngles({8, 0, 0});
    auto& camera = o.AddComponent<Engine::Camera>();
    // The background colour fills the empty part of the view only with a solid clear, which the
    // fog match depends on.
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.fieldOfView = 62;
    camera.farClipPlane = 200;
    o.AddComponent<::Runner::CameraController>();
    // After the controller: it bends the road where the camera has just moved to.
    o.AddComponent<RoadBender>();
    o.AddComponent<BackgroundFromFog>();
}

} // namespace

void BuildRunnerScene() {
    // The input manager first: its frame runs before the player reads the drag.
    auto& input = Engine::CreateObject("InputManager").AddComponent<::Runner::InputManager>();
    input.sensitivityX = 15;
    input.sensitivityY = 15;
    ::Runner::GameManager& game = BuildServices();
    // The colour manager and the road parts must get the same set; with separate ones, recolouring
    // would touch materials that the road doesn't use.
    TunnelMaterials materials;
    BuildColours(materials);
    auto& road = Engine::CreateObject("RoadManager").AddComponent<::Runner::RoadManager>();
    road.lenghtRoad = k_RoadLength;
    road.tunnelWidth = k_TunnelWidth;
    road.tunnelHeight = k_TunnelHeight;
    road.partOfRoad = RoadPartTemplate(materials, ObstacleTemplates(materials), CoinTemplate());
    BuildExplosion();
    // The link is made here because the player doesn't exist yet when the services are built.
    game.playerController = Engine::Ref<::Runner::PlayerController>(BuildPlayer());
    BuildCamera();
    auto& menu = Engine::CreateObject("SceneLoader").AddComponent<TowerDefense::UI::SceneLoader>();
    menu.sceneToLoadName = "MainMenu";
    BuildRunnerHud(menu);
}

// Passes the builder's address without calling it, so registering creates none of the scene's
// objects.
void RegisterRunnerScene() {
    Engine::SceneRegistry::Register(k_RunnerScene, &BuildRunnerScene);
}

} // namespace Content::Runner
