/*
 * Steps a test world frame by frame to check two ways of changing scene: the menu's loading page,
 * which reports progress while it loads, and the SceneLoader component, which leaves or restarts a
 * scene. Marker scenes are registered before anything loads them, and the outcome is read from the
 * captured log, the active scene's name and the objects that can be found. A switch destroys the
 * old scene's objects, so what is needed afterwards is copied or held weakly beforehand.
 */
#include "ModesRig.h"

#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "ui/menus/modes/SceneLoader.h"

#include <gtest/gtest.h>

using namespace ModesTesting;
using TowerDefense::UI::SceneLoader;

namespace {
// A tenth of a second per frame: each frame of the three-frame load meets one refresh.
constexpr float k_Dt = 0.1f;

Engine::SceneObject* Find(const std::string& name) {
    return Engine::World::current().GetSystem<Engine::UI::UISystem>().Find(name);
}

int ProgressLines(const Engine::LogCapture& log) {
    return log.Count("[UI] Loading Target:");
}
} // namespace

TEST(Loading, ShowsTheProgressUntilTheSceneSwitches) {
    RegisterMarkerScene("Target");
    ModesRig rig;
    MenuRoot menuRoot;
    rig.tw.StepFrames(1, k_Dt);
    const size_t stack = menuRoot.menu->pageStack().size();
    // Held weakly because the switch destroys the slider; the raw pointer in menuRoot would dangle
    // by the last checks.
    Engine::Ref<Engine::UI::Slider> slider(menuRoot.slider);

    menuRoot.loading->Load("Target");
    EXPECT_TRUE(menuRoot.loading->canvas->enabled());
    EXPECT_EQ(menuRoot.menu->pageStack().size(), stack); // shown beside the stack, not on it
    EXPECT_TRUE(rig.tw.log().Contains("[UI] Loading Target: 0.00"));
    EXPECT_EQ(slider->value(), 0.0f);

    rig.tw.StepFrames(1, k_Dt);
    EXPECT_TRUE(rig.tw.log().Contains("[UI] Loading Target: 0.30"));
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    rig.tw.StepFrames(1, k_Dt);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    ASSERT_NE(menuRoot.loading->progress, nullptr);
    EXPECT_FALSE(menuRoot.loading->progress->isDone());

    // Copied before the frame that destroys the page, as menuRoot.loading can't be followed after
    // it.
    auto load = menuRoot.loading->progress;
    rig.tw.StepFrames(1, k_Dt);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(rig.tw.world().activeSceneName(), "Target");
    EXPECT_NE(Find("TargetMarker"), nullptr);
    EXPECT_FALSE(slider); // the menu went with its scene
    EXPECT_EQ(Find("Menu"), nullptr);
    EXPECT_EQ(TowerDefense::Game::GameManager::instance(), rig.manager); // it survives loads

    // The three lines are those for 0.00, 0.30 and 0.60; the third frame switches scene and adds
    // none, nor do the five after it.
    const int lines = ProgressLines(rig.tw.log());
    rig.tw.StepFrames(5, k_Dt);
    EXPECT_EQ(ProgressLines(rig.tw.log()), lines);
    EXPECT_EQ(lines, 3);
}

TEST(Loading, WithoutASliderTheSceneStillLoads) {
    RegisterMarkerScene("Target");
    ModesRig rig;
    MenuRoot menuRoot(false);
    menuRoot.loading->Load("Target");
    rig.tw.StepFrames(3, k_Dt);
    EXPECT_EQ(rig.tw.world().activeSceneName(), "Target");
    EXPECT_EQ(ProgressLines(rig.tw.log()), 0);
}

TEST(Loading, AnUnknownSceneIsLoggedAndThePageHidesAgain) {
    ModesRig rig;
    // Declared before Load, which logs the error at once rather than on a later frame.
    rig.tw.ExpectError("[SCENE] Unknown scene: Nowhere");
    MenuRoot menuRoot;
    menuRoot.loading->Load("Nowhere");
    EXPECT_TRUE(rig.tw.log().Contains("[SCENE] Unknown scene: Nowhere"));
    EXPECT_EQ(menuRoot.loading->progress, nullptr);
    EXPECT_FALSE(menuRoot.loading->canvas->enabled());
    rig.tw.StepFrames(5, k_Dt);
    EXPECT_EQ(rig.tw.world().sceneLoadCount(), 0u);
    EXPECT_NE(Find("Menu"), nullptr);
}

TEST(SceneLoader, LeavingOrRestartingAPausedSceneStartsTheNextOneRunning) {
    RegisterMarkerScene("LevelSelect");
    RegisterMarkerScene("Play");
    struct Row {
        const char* name;
        void (*act)(SceneLoader&);
        const char* scene;
    };
    // The load row leaves sceneToLoadName alone, so it expects the default, LevelSelect.
    const Row rows[] = {
        {"load", [](SceneLoader& l) { l.LoadScene(); }, "LevelSelect"},
        {"restart", [](SceneLoader& l) { l.RestartCurrentScene(); }, "Play"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModesRig rig;
        ASSERT_TRUE(rig.tw.world().LoadSceneNow("Play"));
        auto& loader = Engine::CreateObject("Loader").AddComponent<SceneLoader>();
        Engine::Time::SetTimeScale(0);
        // Counted after Play is in, so that loads + 1 means exactly one load by the row's action.
        const uint64_t loads = rig.tw.world().sceneLoadCount();
        row.act(loader);
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(rig.tw.world().activeSceneName(), "Play"); // applied at the frame boundary
        rig.tw.StepFrames(1);
        EXPECT_EQ(rig.tw.world().activeSceneName(), row.scene);
        EXPECT_EQ(rig.tw.world().sceneLoadCount(), loads + 1);
        // A restart ends in a scene of the same name; the lost Loader object shows that Play was
        // really built anew.
        EXPECT_EQ(Find("Loader"), nullptr);
        EXPECT_NE(Find(std::string(row.scene) + "Marker"), nullptr);
    }
}

TEST(SceneLoader, AnUnknownSceneIsLoggedAndNothingLoads) {
    ModesRig rig;
    rig.tw.ExpectError("[SCENE] Unknown scene: Nowhere");
    auto& loader = Engine::CreateObject("Loader").AddComponent<SceneLoader>();
    loader.sceneToLoadName = "Nowhere";
    loader.LoadScene();
    // Two frames give a load put off to the frame boundary the chance to show in the count.
    rig.tw.StepFrames(2);
    EXPECT_TRUE(rig.tw.log().Contains("[SCENE] Unknown scene: Nowhere"));
    EXPECT_EQ(rig.tw.world().sceneLoadCount(), 0u);
}
