// A window session from the main menu, as a player plays it: the mouse clicks through the
// pages into the open world and the keys ride, all as SDL events through the desktop backend
// (drawn offscreen). Its replay, played headless, ends in the state the window ended in.

#include "app/GameSession.h"
#include "app/Replay.h"
#include "engine/desktop/DesktopBackend.h"
#include "engine/platform/Device.h"
#include "engine/scene/Find.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempFolder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// The leak checker's tracer can crash at exit while the software rasteriser's threads wind
// down; the replay itself runs leak-checked in app_tests.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

namespace {

constexpr int64_t k_Now = 1'800'000'000;

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    return e;
}

} // namespace

TEST(WindowReplay, ASessionFromTheMainMenuReplaysHeadlessToTheSameState) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Desktop::DesktopOptions desktop;
    // Not the headless screen size: the replay must lay the menus out at the window's.
    desktop.window.width = 640;
    desktop.window.height = 360;
    desktop.window.vsync = false;
    desktop.window.hidden = true;
    desktop.audio = false;
    std::string error;
    bool noGraphics = false;
    auto backend = Engine::Desktop::DesktopBackend::Create(desktop, error, &noGraphics);
    if (!backend && noGraphics)
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << error;
    ASSERT_TRUE(backend) << error;

    Engine::Testing::TempFolder folder("manehaven-window-replay");
    App::Replay recorded;
    {
        App::Options options;
        options.seed = 7;
        options.dataDir = folder.path().string();
        App::GameSession session(options, Engine::PlatformKind::Desktop);
        Engine::World& world = session.world();
        world.clock() = Engine::WallClockSource::Fixed(k_Now);
        backend->Attach(world);
        App::ReplayRecorder recorder(world, options);
        ASSERT_TRUE(session.LoadFirstScene());
        const float dt = 1.0f / 60.0f;
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                backend->BeginFrame(world);
                recorder.BeforeStep(dt);
                world.Step(dt);
                backend->EndFrame(world, dt);
            }
        };
        const int height = backend->window().pixelHeight();
        const auto click = [&](const char* path) {
            Engine::SceneObject* widget = Engine::FindObject(path);
            ASSERT_NE(widget, nullptr) << path;
            const Engine::UI::Rect box = Engine::UI::ResolveScreenRect(*widget);
            // SDL counts window points from the top left; the offscreen window has one pixel
            // per point.
            const int x = int(box.x + box.width / 2), y = height - int(box.y + box.height / 2);
            SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, x, y);
            SDL_PushEvent(&down);
            frames(1);
            SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, x, y);
            SDL_PushEvent(&up);
            frames(8);
        };
        frames(3);
        click("MainMenu/Canvas/RewardPage/Card/ClaimButton");
        click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton");
        click("MainMenu/Canvas/TitlePage/ModeButton");
        click("MainMenu/Canvas/ModeSelectionPage/OpenWorldButton");
        frames(30);
        ASSERT_EQ(world.activeSceneName(), "OpenWorld");
        SDL_Event go = Key(SDL_KEYDOWN, SDL_SCANCODE_W);
        SDL_PushEvent(&go);
        frames(30);
        SDL_Event stop = Key(SDL_KEYUP, SDL_SCANCODE_W);
        SDL_PushEvent(&stop);
        frames(5);
        ASSERT_TRUE(recorder.Finish());
        recorded = recorder.replay();
        backend->Detach(world);
    }
    size_t clicks = 0;
    for (const App::ReplayFrame& f : recorded.frames)
        for (const Engine::InputEvent& e : f.events)
            clicks += e.kind == Engine::InputEvent::Kind::UIPointerUp;
    EXPECT_EQ(clicks, 4u);
    EXPECT_EQ(recorded.frames.front().screenWidth, 640);

    std::optional<uint64_t> hash = App::PlayReplay(recorded, error);
    ASSERT_TRUE(hash) << error;
    EXPECT_EQ(App::HashText(*hash), App::HashText(recorded.endHash));
}
