// The pause's cursor: held and hidden for play (free and shown with alwaysDisplayMouse), freed
// by a pause, held again by the resume, freed for good when the pause's owner goes. And the
// pause in a scene with no fader at all: asking whether the screen fades is no fault.

#include "adventure/ResourceTemplates.h"
#include "adventure/ScreenFader.h"
#include "adventure/player/PlayerInput.h"
#include "adventure/world/StartUI.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Cursor.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;

namespace {

struct PauseScene {
    TestWorld tw;
    PlayerInput* input = &CreateObject("Player").AddComponent<PlayerInput>();
    StartUI* ui = &CreateObject("StartUI").AddComponent<StartUI>();

    void TapPause() {
        auto& keys = tw.world().GetSystem<InputSystem>();
        keys.PressKey(Key::P);
        tw.StepFrames(1);
        keys.ReleaseKey(Key::P);
        tw.StepFrames(1);
    }
    static bool Held() {
        return Cursor::lockState() == CursorLockMode::Locked && !Cursor::visible();
    }
    static bool Free() { return Cursor::lockState() == CursorLockMode::None && Cursor::visible(); }
};

} // namespace

TEST(StartUI, TheCursorIsHeldForPlayAndFreedForThePause) {
    for (bool alwaysDisplayMouse : {false, true}) {
        SCOPED_TRACE(alwaysDisplayMouse);
        PauseScene s;
        s.ui->alwaysDisplayMouse = alwaysDisplayMouse;
        EXPECT_TRUE(PauseScene::Free()); // until the first frame
        s.tw.StepFrames(1);
        EXPECT_EQ(PauseScene::Held(), !alwaysDisplayMouse);
        EXPECT_EQ(PauseScene::Free(), alwaysDisplayMouse);

        s.TapPause();
        ASSERT_TRUE(s.ui->inPause());
        EXPECT_TRUE(PauseScene::Free());
        s.ui->ExitPause();
        EXPECT_EQ(PauseScene::Held(), !alwaysDisplayMouse);
        EXPECT_EQ(PauseScene::Free(), alwaysDisplayMouse);

        // A refused pause leaves the cursor as it was.
        s.input->ReleaseControl();
        s.TapPause();
        EXPECT_FALSE(s.ui->inPause());
        EXPECT_EQ(PauseScene::Held(), !alwaysDisplayMouse);
        s.input->GainControl();

        // Leaving (a zone change, the main menu, the end of the game) frees it, paused or not.
        s.TapPause();
        s.ui->ExitPause();
        Destroy(s.ui->sceneObject());
        s.tw.StepFrames(1);
        EXPECT_TRUE(PauseScene::Free());
    }
}

TEST(StartUI, PausesInASceneWithNeitherFaderNorFaderTemplate) {
    // Templates are registered once per process; ctest runs each test in a process of its own.
    if (ResourceTemplates::Find(ScreenFader::k_TemplateName))
        GTEST_SKIP() << "an earlier test of this process registered the fader template";
    PauseScene s;
    s.tw.StepFrames(1);
    EXPECT_FALSE(ScreenFader::IsFading()); // quietly: the log gate fails the test on an error
    s.TapPause();
    EXPECT_TRUE(s.ui->inPause());
    EXPECT_EQ(Time::timeScale(), 0);
    s.ui->ExitPause();
    EXPECT_EQ(Time::timeScale(), 1);
    // A fade asked for is another matter: it cannot be shown, and that is reported.
    s.tw.ExpectError("[ADVENTURE] No ScreenFader in the scene and no ScreenFader template");
    EXPECT_FALSE(ScreenFader::FadeSceneOut().isRunning());
}
