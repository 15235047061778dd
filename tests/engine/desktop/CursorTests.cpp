// The backend applies the world's cursor to the window: hidden and shown through SDL, held only
// while the window has the input focus (the offscreen test window never has it), and freed
// when the world is detached.

#include "DesktopFixture.h"

#include "engine/platform/Cursor.h"

#include <SDL2/SDL.h>

namespace Engine::Desktop::Testing {
namespace {

TEST_F(DesktopTest, TheWorldsCursorReachesTheWindowAndDetachingFreesIt) {
    Window& window = s_backend->window();
    ASSERT_FALSE(window.hasInputFocus());
    Frames(1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    Cursor::SetVisible(false);
    for (CursorLockMode lock : {CursorLockMode::Locked, CursorLockMode::Confined}) {
        Cursor::SetLockState(lock);
        Frames(1);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
        // Without the focus nothing holds the cursor: it must not trap a player who left.
        EXPECT_EQ(window.appliedCursor().lockState, CursorLockMode::None);
        EXPECT_FALSE(SDL_GetRelativeMouseMode());
        EXPECT_FALSE(SDL_GetWindowGrab(window.sdl()));
    }
    Cursor::SetVisible(true);
    Frames(1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    Cursor::SetVisible(false);
    Frames(1);
    s_backend->Detach(tw.world()); // the world goes while it still asks for a hidden cursor
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(window.appliedCursor(), CursorState{});
}

} // namespace
} // namespace Engine::Desktop::Testing
