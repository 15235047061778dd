// The cursor the game asks for: free and shown until asked otherwise, and per world, so a world
// never starts with the cursor a previous one held.

#include "engine/platform/Cursor.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::TestWorld;

TEST(Cursor, StartsFreeAndShownAndEachWorldKeepsItsOwn) {
    TestWorld tw;
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(CursorState{}, tw.world().device().cursor);

    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    Cursor::SetLockState(CursorLockMode::Confined);
    EXPECT_EQ(tw.world().device().cursor.lockState, CursorLockMode::Confined);

    tw.Restart();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}
