#include "content/modes/ModeScenes.h"

#include "content/levels/LevelListContent.h"
#include "content/modes/FollowCamera.h"
#include "content/style/MenuStyle.h"
#include "data/LevelList.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "packages/riding/HorseController.h"
#include "stable/ObjectEnabler.h"
#include "ui/menus/TowerDefenseMainMenu.h"
#include "ui/menus/modes/GameUIStandIn.h"
#include "ui/menus/modes/PauseMenu.h"
#include "ui/menus/modes/SceneLoader.h"

#include <memory>

namespace Content::Modes {

using namespace Content::Menu;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using TowerDefense::UI::PauseMenu;
using TowerDefense::UI::SceneLoader;

namespace {

constexpr int k_HorseCount = 12; // as many as the stable offers
constexpr const char* k_ChosenHorseKey = "Horses";

struct PlayScene {
    const char* scene;
    const char* title; // shown when the level list does not name the scene
    const char* note;
    const char* exitScene;
    const char* exitLabel;
    bool battle;
    Color ground;
};

const Color k_Track{0.62f, 0.50f, 0.34f, 1};

constexpr const char* k_BattleNote =
    "A first look only: this battle's towers and waves are not here yet.";

const PlayScene k_Scenes[] = {
    {"Battle1", "Battle 1", k_BattleNote, "LevelSelect", "Level Select", true, k_Track},
    {"Battle2", "Battle 2", k_BattleNote, "LevelSelect", "Level Select", true, k_Track},
};

// A coat per horse, in the stable's order.
const Color k_Coats[k_HorseCount] = {
    {0.45f, 0.27f, 0.14f}, {0.90f, 0.88f, 0.84f}, {0.12f, 0.11f, 0.10f}, {0.72f, 0.52f, 0.30f},
    {0.55f, 0.55f, 0.58f}, {0.80f, 0.62f, 0.38f}, {0.35f, 0.20f, 0.12f}, {0.95f, 0.80f, 0.55f},
    {0.60f, 0.35f, 0.20f}, {0.30f, 0.30f, 0.32f}, {0.85f, 0.70f, 0.60f}, {0.50f, 0.40f, 0.30f},
};

void Shape(SceneObject& parent, const char* name, std::shared_ptr<const Engine::Mesh> mesh,
           Vector3 position, Vector3 scale, Color color) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<Engine::MeshRenderer>(std::move(mesh),
                                         std::make_shared<Engine::Material>(name, color));
}

void BuildGround(const PlayScene& place) {
    SceneObject& ground = Engine::CreateObject("Ground");
    ground.transform().SetLocalScale({10, 1, 10}); // a hundred metres on each side
    ground.AddComponent<Engine::MeshRenderer>(
        Engine::Mesh::Plane(), std::make_shared<Engine::Material>("Ground", place.ground));
    // Posts every twenty metres, so the ride shows.
    SceneObject& posts = Engine::CreateObject("Posts");
    const Color wood{0.42f, 0.30f, 0.20f, 1};
    for (int x = -40; x <= 40; x += 20)
        for (int z = -40; z <= 40; z += 20)
            if (x != 0 || z != 0)
                Shape(posts, "Post", Engine::Mesh::Cylinder(), {float(x), 0.75f, float(z)},
                      {0.3f, 0.75f, 0.3f}, wood);
    SceneObject& sun = Engine::CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Engine::Light>();
}

// The candidates, all inactive; the enabler activates the one the stable chose.
std::vector<Engine::Ref<SceneObject>> BuildHorses() {
    SceneObject& herd = Engine::CreateObject("Horses");
    auto& enabler = herd.AddComponent<ObjectEnabler>();
    enabler.PreferenceStringOfTheObject = k_ChosenHorseKey;
    const Color rider{0.20f, 0.35f, 0.70f, 1};
    for (int i = 0; i < k_HorseCount; ++i) {
        SceneObject& horse = herd.CreateChild("Horse" + std::to_string(i));
        horse.SetActive(false);
        horse.AddComponent<Riding::HorseController>();
        const Color coat = k_Coats[i];
        Shape(horse, "Body", Engine::Mesh::Box(), {0, 1.3f, 0}, {0.7f, 0.8f, 2.0f}, coat);
        Shape(horse, "Neck", Engine::Mesh::Box(), {0, 1.9f, 1.0f}, {0.35f, 0.9f, 0.4f}, coat);
        Shape(horse, "Head", Engine::Mesh::Box(), {0, 2.3f, 1.35f}, {0.3f, 0.35f, 0.7f}, coat);
        for (float x : {-0.25f, 0.25f})
            for (float z : {-0.8f, 0.8f})
                Shape(horse, "Leg", Engine::Mesh::Cylinder(), {x, 0.45f, z}, {0.15f, 0.45f, 0.15f},
                      coat);
        Shape(horse, "Rider", Engine::Mesh::Capsule(), {0, 2.25f, -0.1f}, {0.45f, 0.5f, 0.45f},
              rider);
        enabler.ObjectsToEnable.emplace_back(horse);
    }
    return {enabler.ObjectsToEnable.begin(), enabler.ObjectsToEnable.end()};
}

void BuildCamera(std::vector<Engine::Ref<SceneObject>> horses) {
    SceneObject& o = Engine::CreateObject("MainCamera");
    o.tag = "MainCamera";
    o.transform().SetPosition({0, 3.5f, -8});
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    o.AddComponent<FollowCamera>().candidates = std::move(horses);
}

} // namespace

std::string TitleOf(const std::string& scene, const std::string& fallback) {
    const auto* levels =
        Engine::DataAssets::Get<Core::Game::LevelList>(Core::Game::k_LevelListAssetName);
    const Core::Game::LevelItem* level = levels ? levels->GetLevelByScene(scene) : nullptr;
    return level ? level->name : fallback;
}

SceneObject& ScreenCanvas(const char* name, int sortOrder) {
    SceneObject& root = Engine::CreateObject(name);
    root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.sortOrder = sortOrder;
    return root;
}

PauseMenu& BuildPauseMenu(const std::string& title, const std::string& exitLabel,
                          SceneLoader& loader) {
    SceneObject& root = ScreenCanvas("PauseMenu", 10);
    auto& pause = root.AddComponent<PauseMenu>();
    auto& canvas = *root.GetComponent<Engine::UI::Canvas>();
    canvas.keyboardNavigation = true; // arrows / D-pad and Enter / A work the menu
    pause.pauseMenuCanvas = Engine::Ref<Engine::UI::Canvas>(canvas);
    Fill(root, "Shade").AddComponent<Engine::UI::Image>().color = Colors::Shade;
    SceneObject& card = Panel(root, "TopPanel", {0.5f, 0.5f}, {720, 480}, {0, 0}, Colors::Card);
    pause.topPanel = Engine::Ref<Engine::UI::Image>(card.GetComponent<Engine::UI::Image>());
    pause.topPanelDisabledColor = {0.78f, 0.78f, 0.78f, 1};
    pause.titleText = Text(Place(card, "Title", {0.5f, 1}, {660, 60}, {0, -24}), "Text", title, 40,
                           Colors::Ink, true);
    pause.descriptionText =
        Text(Place(card, "Description", {0.5f, 1}, {660, 80}, {0, -90}), "Text", "", 22);

    WireTo(
        MakeButton(card, "ResumeButton", "Resume", {0.5f, 0.5f}, {300, 72}, {0, 30}, Colors::Grass)
            .onClick,
        pause, &PauseMenu::Unpause);
    auto& leave = MakeButton(card, "LevelSelectButton", exitLabel, {0.5f, 0.5f}, {300, 72},
                             {-170, -70}, Colors::Sky);
    WireTo(leave.onClick, pause, &PauseMenu::LevelSelectPressed);
    auto& restart = MakeButton(card, "RestartButton", "Restart", {0.5f, 0.5f}, {300, 72},
                               {170, -70}, Colors::Sun);
    WireTo(restart.onClick, pause, &PauseMenu::RestartPressed);
    auto& leaveConfirm = MakeButton(card, "LevelSelectConfirmButton", "Yes, leave", {0.5f, 0.5f},
                                    {300, 64}, {-170, -160}, Colors::Berry);
    WireTo(leaveConfirm.onClick, loader, &SceneLoader::LoadScene);
    auto& restartConfirm = MakeButton(card, "RestartConfirmButton", "Yes, restart", {0.5f, 0.5f},
                                      {300, 64}, {170, -160}, Colors::Berry);
    WireTo(restartConfirm.onClick, loader, &SceneLoader::RestartCurrentScene);
    leaveConfirm.sceneObject().SetActive(false);
    restartConfirm.sceneObject().SetActive(false);
    pause.levelSelectButton = leave;
    pause.restartButton = restart;
    pause.levelSelectConfirmButton = leaveConfirm;
    pause.restartConfirmButton = restartConfirm;
    return pause;
}

namespace {

void BuildHud(const PlayScene& place, const std::string& title, PauseMenu& pause) {
    SceneObject& hud = ScreenCanvas("PlayHud", 0);
    Text(Place(hud, "Title", {0.5f, 1}, {900, 60}, {0, -20}), "Text", title, 40, Colors::White,
         true);
    Text(Place(hud, "Note", {0.5f, 1}, {1000, 40}, {0, -80}), "Text", place.note, 22,
         Colors::White);
    Text(Place(hud, "Controls", {0.5f, 0}, {900, 40}, {0, 20}), "Text",
         "Arrow keys or WASD to ride, Shift to gallop", 20, Colors::White);
    WireTo(MakeButton(hud, "PauseButton", "Pause", {1, 1}, {160, 64}, {-24, -24}, Colors::Stone)
               .onClick,
           pause, &PauseMenu::Pause);
}

void BuildPlayScene(const PlayScene& place) {
    BuildGround(place);
    BuildCamera(BuildHorses());
    if (place.battle)
        Engine::CreateObject("GameUIStandIn").AddComponent<TowerDefense::UI::HUD::GameUIStandIn>();
    auto& loader = Engine::CreateObject("SceneLoader").AddComponent<SceneLoader>();
    loader.sceneToLoadName = place.exitScene;
    const std::string title = TitleOf(place.scene, place.title);
    BuildHud(place, title, BuildPauseMenu(title, place.exitLabel, loader));
}

// Brings the menu of the scene to its level select page once the menu has shown its title.
class OpenLevelSelectOnStart : public Engine::Component {
protected:
    void Start() override {
        auto* menu = Engine::FindObjectOfType<TowerDefense::UI::HUD::TowerDefenseMainMenu>();
        if (!menu) {
            Engine::Log::Error("[UI] LevelSelect has no main menu to open");
            return;
        }
        menu->ShowTitleScreen();
        menu->ShowLevelSelectMenu();
    }
};

void BuildLevelSelectScene() {
    if (!Engine::SceneRegistry::Contains("MainMenu")) {
        Engine::Log::Error("[SCENE] LevelSelect needs the MainMenu scene");
        return;
    }
    Engine::SceneRegistry::Build("MainMenu");
    // Made after the menu, so its first frame runs after the menu's.
    Engine::CreateObject("LevelSelectOpener").AddComponent<OpenLevelSelectOnStart>();
}

} // namespace

const std::vector<std::string>& PlaySceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const PlayScene& s : k_Scenes)
            n.emplace_back(s.scene);
        return n;
    }();
    return names;
}

void RegisterModeScenes() {
    for (const PlayScene& place : k_Scenes)
        Engine::SceneRegistry::Register(place.scene, [&place] { BuildPlayScene(place); });
    Engine::SceneRegistry::Register("LevelSelect", BuildLevelSelectScene);
}

} // namespace Content::Modes
