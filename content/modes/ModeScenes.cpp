/*
 * Builds the screen pieces that play scenes share, and the scene that opens the main menu at its
 * level select page. TitleOf supplies a heading, and BuildPauseMenu takes it with a SceneLoader,
 * puts the menu on its own ScreenCanvas and wires the buttons. The level select scene reuses the
 * registered "MainMenu" builder and adds an opener component that switches pages when it starts.
 * RegisterModeScenes has to run before "LevelSelect" is asked for by name.
 */
#include "content/modes/ModeScenes.h"

#include "content/levels/LevelListContent.h"
#include "content/style/MenuStyle.h"
#include "data/LevelList.h"
#include "engine/platform/Log.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "ui/menus/TowerDefenseMainMenu.h"
#include "ui/menus/modes/PauseMenu.h"
#include "ui/menus/modes/SceneLoader.h"

#include <memory>

namespace Content::Modes {

using namespace Content::Menu;
using Engine::SceneObject;
using TowerDefense::UI::PauseMenu;
using TowerDefense::UI::SceneLoader;

// Falls back both when the list asset cannot be found and when no entry has this scene; an entry
// with an empty name still wins over the fallback.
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

// Leaving and restarting take two presses: the first button reports to the pause menu, and only
// the confirmation button calls the loader. WireTo checks its reference at each press, so once the
// loader or menu is destroyed the press does nothing.
PauseMenu& BuildPauseMenu(const std::string& title, const std::string& exitLabel,
                          SceneLoader& loader) {
    SceneObject& root = ScreenCanvas("PauseMenu", 10);
    auto& pause = root.AddComponent<PauseMenu>();
    // Never null here, because ScreenCanvas has just added the canvas to this root.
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
    // The centres of leave and restart are 340 apart and each button is 300 wide, which leaves a
    // gap of 40 units.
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
    // Both start hidden, so that neither loader call can be clicked when the menu first opens.
    leaveConfirm.sceneObject().SetActive(false);
    restartConfirm.sceneObject().SetActive(false);
    pause.levelSelectButton = leave;
    pause.restartButton = restart;
    pause.levelSelectConfirmButton = leaveConfirm;
    pause.restartConfirmButton = restartConfirm;
    return pause;
}

namespace {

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
    // Checked when the scene is built, not at registration, so the two scenes may be registered in
    // either order. Without the main menu nothing is created.
    if (!Engine::SceneRegistry::Contains("MainMenu")) {
        Engine::Log::Error("[SCENE] LevelSelect needs the MainMenu scene");
        return;
    }
    Engine::SceneRegistry::Build("MainMenu");
    // Made after the menu, so its first frame runs after the menu's.
    Engine::CreateObject("LevelSelectOpener").AddComponent<OpenLevelSelectOnStart>();
}

} // namespace

void RegisterModeScenes() {
    Engine::SceneRegistry::Register("LevelSelect", BuildLevelSelectScene);
}

} // namespace Content::Modes
