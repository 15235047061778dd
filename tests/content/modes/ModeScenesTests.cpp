/*
 * Walks through the game's menus and mode scenes as a player would and checks which scene and
 * which pages come up. The main menu is put together here from the game's own page builders and
 * registered with the other scenes, so that buttons can load them by name. Tests click widgets by
 * path or tap keys, step the frames a load needs, then read the active scene, the shown pages and
 * the time scale. The GameManager is made by the menu scene and is expected to outlive later
 * loads, which is why tests that need progress or levels load MainMenu first.
 */
#include "content/MainMenuPages.h"
#include "content/SoundLibrary.h"
#include "content/battle/BattleLevel.h"
#include "content/levels/LevelListContent.h"
#include "content/missions/RideScenes.h"
#include "content/modes/FollowCamera.h"
#include "content/modes/ModePages.h"
#include "content/modes/ModeScenes.h"
#include "content/openworld/OpenWorldScene.h"
#include "data/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "packages/riding/HorseController.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/modes/LevelSelectButton.h"
#include "ui/menus/modes/PauseMenu.h"
#include "ui/menus/modes/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

using Engine::SceneObject;
using TowerDefense::Game::GameManager;
using TowerDefense::UI::PauseMenu;

namespace {

// The main menu as the game builds it, with the mode pages in it.
void RegisterTestMainMenu() {
    // Registers a maker under the asset's name; the menu scene below asks for the list by the same
    // name, so this has to be in place before that scene is loaded.
    Engine::DataAssetRegistry::Register(Core::Game::k_LevelListAssetName, [] {
        return std::unique_ptr<Engine::DataAsset>(Core::Game::MakeDefaultLevelList());
    });
    Content::RegisterGameMixer();
    // The builder runs when the scene is loaded, not here, and adds a GameManager each time. A
    // return to the menu therefore makes a second one, and the first must remain the instance.
    Engine::SceneRegistry::Register("MainMenu", [] {
        auto& manager = Engine::CreateObject("GameManager").AddComponent<GameManager>();
        manager.levelList =
            Engine::DataAssets::Get<Core::Game::LevelList>(Core::Game::k_LevelListAssetName);
        manager.gameMixer = Engine::DataAssets::Get<Engine::AudioMixer>(Content::k_GameMixerAsset);
        manager.masterVolumeParameter = Content::k_MasterVolumeParameter;
        manager.sfxVolumeParameter = Content::k_SfxVolumeParameter;
        manager.musicVolumeParameter = Content::k_MusicVolumeParameter;
        // The names "MainMenu" and "Canvas" begin the widget paths the tests click, so renaming
        // either breaks them.
        SceneObject& root = Engine::CreateObject("MainMenu");
        auto& menu = root.AddComponent<Content::Menu::Menu>();
        SceneObject& canvas = root.CreateChild("Canvas");
        canvas.AddComponent<Engine::UI::RectTransform>().StretchToParent();
        canvas.AddComponent<Engine::UI::Canvas>().keyboardNavigation = true;
        Content::Menu::BuildTitlePage(canvas, menu);
        Content::Modes::BuildModePages(canvas, menu);
        Content::Menu::BuildMessagePages(canvas, menu);
    });
    // These add the scenes that the mode buttons and level cards open by name.
    Content::Modes::RegisterModeScenes();
    TowerDefense::Content::RegisterBattleScenes();
    Content::Missions::RegisterRideScenes();
    Content::OpenWorld::RegisterOpenWorldScene();
}

struct ModeScenesTest : ::testing::Test {
    Engine::Testing::TestWorld tw;

    ModeScenesTest() { RegisterTestMainMenu(); }

    Engine::UI::UISystem& ui() { return tw.world().GetSystem<Engine::UI::UISystem>(); }
    SceneObject* Find(const std::string& path) { return ui().Find(path); }
    // False for a path that finds nothing as well as for an object that is not shown; the null
    // test also guards the dereference.
    bool Shown(const std::string& path) {
        SceneObject* o = Find(path);
        return o && ui().IsShown(*o);
    }
    // A player's click: refused (and the test fails) unless the widget is shown and enabled.
    void Click(const std::string& path) {
        // The frame after the click lets the menu act on it, so callers can check the result
        // straight away.
        ASSERT_TRUE(ui().Click(path)) << path;
        tw.StepFrames(1);
    }
    // From the start of the menu: past the coin offer, to the mode selection page.
    void OpenModeSelection() {
        ASSERT_TRUE(tw.world().LoadSceneNow("MainMenu"));
        tw.StepFrames(1);
        // The offer covers the title page on a fresh menu and has to be declined before the mode
        // button can be clicked.
        Click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton");
        Click("MainMenu/Canvas/TitlePage/ModeButton");
        ASSERT_TRUE(Shown("MainMenu/Canvas/ModeSelectionPage"));
    }
    // One key tapped as a player would: down for a frame, then up.
    void Tap(Engine::Key key) {
        auto& input = tw.world().GetSystem<Engine::InputSystem>();
        input.PressKey(key);
        tw.StepFrames(1);
        input.ReleaseKey(key);
        tw.StepFrames(1);
    }
    void StartAt(const std::string& scene) {
        ASSERT_TRUE(tw.world().LoadSceneNow(scene));
        tw.StepFrames(1);
    }
};

} // namespace

TEST_F(ModeScenesTest, EveryModeAndLevelHasAScene) {
    auto levels = Core::Game::MakeDefaultLevelList();
    for (const Core::Game::LevelItem& level : levels->levels())
        EXPECT_TRUE(Engine::SceneRegistry::Contains(level.sceneName)) << level.sceneName;
    // The mode scenes are named here on their own, next to the scenes taken from the level list.
    for (const char* scene : {"OpenWorld", "HorseRace", "LevelSelect"})
        EXPECT_TRUE(Engine::SceneRegistry::Contains(scene)) << scene;
}

TEST_F(ModeScenesTest, TheHorseRidesForwardAndTheCameraFollows) {
    StartAt("OpenWorld");
    SceneObject* horse = Find("Horses/Horse0");
    ASSERT_TRUE(horse->activeSelf());
    auto& input = tw.world().GetSystem<Engine::InputSystem>();
    const Engine::Vector3 start = horse->transform().position();
    // Asserted so that a refused axis shows up here and not as a horse that fails to move.
    ASSERT_TRUE(input.SetAxis("Vertical", 1));
    tw.StepSeconds(1);
    input.ClearAxis("Vertical");
    const Engine::Vector3 at = horse->transform().position();
    // Forward is +z at the start of this scene: the horse must gain more than 1 m in the second,
    // with the camera behind it at a smaller z and above it.
    EXPECT_GT(at.z, start.z + 1.0f);
    const Engine::Vector3 camera = Engine::Camera::main()->transform().position();
    EXPECT_LT(camera.z, at.z);
    EXPECT_GT(camera.y, at.y);
}

TEST_F(ModeScenesTest, FromTheTitleToTheOpenWorldAndBack) {
    OpenModeSelection();
    // Kept as a pointer to compare after each load: the same manager must survive the way into the
    // world and the return to a newly built menu.
    GameManager* manager = GameManager::instance();
    Click("MainMenu/Canvas/ModeSelectionPage/OpenWorldButton");
    EXPECT_TRUE(Shown("MainMenu/Canvas/LoadingPage"));
    EXPECT_TRUE(Shown("MainMenu/Canvas/ModeSelectionPage")); // still beneath it
    // The loading page is up for some frames before the scene changes, so the switch is checked
    // only after three more.
    tw.StepFrames(3);
    EXPECT_EQ(tw.world().activeSceneName(), "OpenWorld");
    // The menu's objects must be gone with their scene, although the manager made beside them
    // stays.
    EXPECT_EQ(Find("MainMenu"), nullptr);
    EXPECT_EQ(GameManager::instance(), manager);

    Click("PlayHud/PauseButton");
    EXPECT_TRUE(Shown("PauseMenu/TopPanel"));
    EXPECT_EQ(Find("PauseMenu/TopPanel/Title/Text")->GetComponent<Engine::UI::Label>()->text,
              "Open World");
    Click("PauseMenu/TopPanel/LevelSelectButton");
    // Calls the UI directly because a refusal is expected here; the Click helper would fail the
    // test on it.
    EXPECT_FALSE(ui().Click("PauseMenu/TopPanel/RestartButton")); // while leaving is asked
    Click("PauseMenu/TopPanel/LevelSelectConfirmButton");
    tw.StepFrames(1);
    EXPECT_EQ(tw.world().activeSceneName(), "MainMenu");
    // The menu is built afresh, so it opens on the coin offer again and not on the page the player
    // left.
    EXPECT_TRUE(Shown("MainMenu/Canvas/ConfirmationWindow"));
    EXPECT_EQ(GameManager::instance(), manager);
}

TEST_F(ModeScenesTest, TheAdventureButtonOpensTheFirstZone) {
    // A scene with a single object is enough, since only the name of the scene reached is checked.
    Engine::SceneRegistry::Register("AdventureZone1", [] { Engine::CreateObject("Zone"); });
    OpenModeSelection();
    Click("MainMenu/Canvas/ModeSelectionPage/AdventureButton");
    EXPECT_TRUE(Shown("MainMenu/Canvas/LoadingPage"));
    tw.StepFrames(3);
    EXPECT_EQ(tw.world().activeSceneName(), "AdventureZone1");
}

TEST_F(ModeScenesTest, LeavingAPausedBattleReturnsToTheLevelSelectRunning) {
    // Loaded first so that a GameManager exists when the battle starts.
    StartAt("MainMenu");
    StartAt("Battle1");
    Click("PlayHud/PauseButton");
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("PauseMenu/TopPanel"));
    EXPECT_EQ(Find("PauseMenu/TopPanel/Title/Text")->GetComponent<Engine::UI::Label>()->text,
              "Stable Defense");
    Click("PauseMenu/TopPanel/ResumeButton");
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("PauseMenu/TopPanel"));

    // Pauses again, so the battle is left while time stands still and not after a resume.
    Click("PlayHud/PauseButton");
    Click("PauseMenu/TopPanel/LevelSelectButton");
    Click("PauseMenu/TopPanel/LevelSelectConfirmButton");
    tw.StepFrames(1);
    EXPECT_EQ(tw.world().activeSceneName(), "LevelSelect");
    // The pause set the time scale to zero, and leaving has to set it back, or the next scene
    // would start frozen.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // The level select scene uses the same menu paths but opens on the level page, without the
    // coin offer.
    EXPECT_TRUE(Shown("MainMenu/Canvas/LevelSelectPage"));
    EXPECT_FALSE(Shown("MainMenu/Canvas/ConfirmationWindow"));
    // Back goes to the title page.
    Click("MainMenu/Canvas/LevelSelectPage/BackButton");
    EXPECT_TRUE(Shown("MainMenu/Canvas/TitlePage"));
}

TEST_F(ModeScenesTest, ThePauseMenuWorksWithKeysAlone) {
    StartAt("OpenWorld");
    Tap(Engine::Key::Escape);
    ASSERT_TRUE(Shown("PauseMenu/TopPanel"));
    EXPECT_EQ(Engine::Time::timeScale(), 0);
    // The first arrow shows the focus on the top button; the play HUD behind takes none.
    Tap(Engine::Key::Down);
    Engine::UI::Selectable* focused = ui().focusedWidget();
    ASSERT_NE(focused, nullptr);
    // The full path is compared, so a focus on a HUD button behind the menu would fail.
    EXPECT_EQ(Engine::UI::UISystem::PathOf(focused->sceneObject()),
              "PauseMenu/TopPanel/ResumeButton");
    Tap(Engine::Key::Enter);
    EXPECT_FALSE(Shown("PauseMenu/TopPanel"));
    EXPECT_EQ(Engine::Time::timeScale(), 1);

    // Leaving by keys: down to the exit button, Enter, then Enter on the confirmation.
    Tap(Engine::Key::Escape);
    // On the reopened menu the first Down only shows the focus on the top button, and the second
    // moves it to the exit button.
    Tap(Engine::Key::Down);
    Tap(Engine::Key::Down);
    ASSERT_NE(ui().focusedWidget(), nullptr);
    EXPECT_EQ(ui().focusedWidget()->sceneObject().name, "LevelSelectButton");
    Tap(Engine::Key::Enter);
    // Choosing to leave brings up the confirmation, and one more arrow puts the focus on it before
    // Enter can press it.
    Tap(Engine::Key::Down);
    ASSERT_NE(ui().focusedWidget(), nullptr);
    EXPECT_EQ(ui().focusedWidget()->sceneObject().name, "LevelSelectConfirmButton");
    Tap(Engine::Key::Enter);
    tw.StepFrames(2);
    EXPECT_EQ(tw.world().activeSceneName(), "MainMenu");
}

TEST_F(ModeScenesTest, RestartLoadsTheSameLevelAgain) {
    StartAt("MainMenu");
    StartAt("Mission3");
    // The scene name is Mission3 before and after a restart, so only the load count can tell that
    // it was loaded again, and exactly once.
    const uint64_t loads = tw.world().sceneLoadCount();
    Click("PlayHud/PauseButton");
    Click("PauseMenu/TopPanel/RestartButton");
    Click("PauseMenu/TopPanel/RestartConfirmButton");
    tw.StepFrames(1);
    EXPECT_EQ(tw.world().activeSceneName(), "Mission3");
    EXPECT_EQ(tw.world().sceneLoadCount(), loads + 1);
    EXPECT_FALSE(Shown("PauseMenu/TopPanel"));
}

TEST_F(ModeScenesTest, TwoStarsOnTheFirstLevelOpenTheSecond) {
    StartAt("MainMenu");
    // Progress goes into the manager the menu made, before the level select is loaded, so that its
    // cards are built from it.
    GameManager::instance()->CompleteLevel("1", 2, 120);
    StartAt("LevelSelect");
    ASSERT_TRUE(Shown("MainMenu/Canvas/LevelSelectPage"));
    Engine::UI::Button* second = ui().FindButtonByLabel("River Crossing");
    ASSERT_NE(second, nullptr);
    // A locked card cannot be found by its level's title, so no button comes back for the third
    // level.
    EXPECT_EQ(ui().FindButtonByLabel("Forest Trail"), nullptr); // locked
    ui().Click(*second);
    // Leaves time for the loading page before the scene changes.
    tw.StepFrames(4);
    EXPECT_EQ(tw.world().activeSceneName(), "Mission2");
}

TEST_F(ModeScenesTest, LevelCardsShowNumberAndStarsAndTheKeysFollowTheirLinks) {
    StartAt("MainMenu");
    GameManager::instance()->CompleteLevel("1", 2, 120);
    StartAt("LevelSelect");
    const std::string grid = "MainMenu/Canvas/LevelSelectPage/Levels/";
    // Drops the trailing slash, turning ".../Levels/" into ".../Levels", the object whose children
    // are the cards.
    SceneObject* levels = Find(grid.substr(0, grid.size() - 1));
    ASSERT_NE(levels, nullptr);
    ASSERT_GE(levels->transform().childCount(), 4);
    // Cards are taken by their order under the grid, counted from 0, so card 0 is level 1.
    auto card = [&](int i) -> SceneObject& {
        return levels->transform().GetChild(i).sceneObject();
    };
    auto number = [&](int i) {
        return card(i)
            .transform()
            .Find("Number/Text")
            ->sceneObject()
            .GetComponent<Engine::UI::Label>()
            ->text;
    };
    // Counts the star images drawn in the earned colour; each comparison adds 1 or 0, so a level
    // finished with two stars gives 2.
    auto earned = [&](int i) {
        auto* level = card(i).GetComponent<TowerDefense::UI::LevelSelectButton>();
        int n = 0;
        for (const auto& star : level->starImages)
            n += star->color == level->earnedStarColor;
        return n;
    };
    EXPECT_EQ(number(0), "1");
    EXPECT_EQ(earned(0), 2);
    EXPECT_EQ(number(1), "2");
    EXPECT_EQ(earned(1), 0);
    // A locked card still shows its number, with the lock as an extra child.
    EXPECT_EQ(number(2), "3");
    EXPECT_NE(card(2).transform().Find("Lock"), nullptr) << "a locked card shows the lock";

    // The keys: from the first card left is the back button, right the second card.
    Engine::UI::Selectable& first = *card(0).GetComponent<Engine::UI::Button>();
    ASSERT_TRUE(ui().SetFocus(first));
    // Right goes from the first card to the second; the first Left comes back, and the next one
    // leaves the grid for the back button.
    ui().Navigate(Engine::UI::UISystem::MoveDirection::Right);
    EXPECT_EQ(ui().focusedWidget(), card(1).GetComponent<Engine::UI::Button>());
    ui().Navigate(Engine::UI::UISystem::MoveDirection::Left);
    ui().Navigate(Engine::UI::UISystem::MoveDirection::Left);
    ASSERT_NE(ui().focusedWidget(), nullptr);
    EXPECT_EQ(ui().focusedWidget()->sceneObject().name, "BackButton");
    // Pressing a card by the keys loads its level.
    ASSERT_TRUE(ui().SetFocus(*card(1).GetComponent<Engine::UI::Button>()));
    // The second card can be pressed because the two stars on level 1 opened it.
    EXPECT_TRUE(ui().SubmitFocus());
    tw.StepFrames(4);
    EXPECT_EQ(tw.world().activeSceneName(), "Mission2");
}

TEST_F(ModeScenesTest, TheOptionsPageSavesTheVolumesWhenLeft) {
    StartAt("MainMenu");
    Click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton");
    Click("MainMenu/Canvas/TitlePage/OptionsButton");
    auto* quality =
        Find("MainMenu/Canvas/OptionsPage/Quality")->GetComponent<Engine::UI::Dropdown>();
    EXPECT_EQ(quality->value(), 2);
    // The dropdown and the engine's own setting must agree from the start.
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
    auto* music =
        Find("MainMenu/Canvas/OptionsPage/MusicVolume")->GetComponent<Engine::UI::Slider>();
    EXPECT_EQ(music->value(), 1.0f);
    // Changes the slider only; the stored volume is read after the page has been left.
    music->SetValue(0.25f);
    Click("MainMenu/Canvas/OptionsPage/PostProcessing");
    // The preference is already written while the page is still open, before Back is clicked.
    EXPECT_EQ(Engine::Prefs().GetInt("PostProcessing"), 1);
    Click("MainMenu/Canvas/OptionsPage/BackButton");
    // GetVolumes fills its arguments in the order master, effects, music, so `stored` receives the
    // music volume. 0.25 has an exact float value, which is why it can be compared for equality.
    float master = 0, sfx = 0, stored = 0;
    GameManager::instance()->GetVolumes(master, sfx, stored);
    EXPECT_EQ(stored, 0.25f);
    EXPECT_TRUE(Shown("MainMenu/Canvas/TitlePage"));
}
