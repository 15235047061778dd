/*
 * Checks that the default level list, once its after-load step has run, has unique ids, named
 * levels and no logged errors.
 */
#include "content/levels/LevelListContent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Core::Game;
using Engine::Testing::TestWorld;

TEST(LevelList, ShippedLevelsHaveDistinctIdsAndScenes) {
    TestWorld test;
    auto list = MakeDefaultLevelList();
    list->OnAfterLoad();
    EXPECT_GE(list->Count(), 2);
    EXPECT_EQ(list->Keys().size(), static_cast<std::size_t>(list->Count()));
    for (const LevelItem& item : *list) {
        EXPECT_FALSE(item.name.empty());
        // Comparing addresses catches shared scenes: one lookup cannot return two items.
        EXPECT_EQ(list->GetLevelByScene(item.sceneName), &item);
    }
    EXPECT_EQ(test.log().CountAtLevel(Engine::LogLevel::Error), 0);
}
