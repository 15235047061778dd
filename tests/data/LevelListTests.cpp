/*
 * Checks how a level list answers lookups by id, position, scene and address, and what becomes of
 * entries whose id is empty or repeated. The tests open a TestWorld and then build their list
 * through LoadedList, so errors logged while loading reach that world's log. Failed lookups come
 * in two forms: the bracket operators throw, while the other lookups return null, -1 or false.
 */
#include "data/LevelList.h"
#include "engine/platform/Errors.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Core::Game;
using Engine::Testing::TestWorld;

namespace {

LevelList LoadedList(std::vector<LevelItem> levels) {
    LevelList list(std::move(levels));
    list.OnAfterLoad();
    return list;
}

} // namespace

TEST(LevelList, LooksUpByIdPositionAndScene) {
    TestWorld test;
    const LevelList list = LoadedList({{"1", "One", "first", "Mission1"},
                                       {"2", "Two", "second", "Shared"},
                                       {"3", "Three", "third", "Shared"}});
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.IsReadOnly());
    // A string in brackets is an id and a number is a zero-based position, so list["2"] is the
    // second entry and list[2] the third.
    EXPECT_EQ(list["2"].name, "Two");
    EXPECT_EQ(list[2].id, "3");
    EXPECT_EQ(list.Keys(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(list.ContainsKey("3"));
    EXPECT_EQ(list.TryGetValue("4"), nullptr);

    // The earlier of two entries with the same scene; none for an unknown or empty scene.
    EXPECT_EQ(list.GetLevelByScene("Shared"), &list[1]);
    EXPECT_EQ(list.GetLevelByScene("Nowhere"), nullptr);
    EXPECT_EQ(list.GetLevelByScene(""), nullptr);

    // Identity, not equal fields.
    const LevelItem copy = list[1];
    EXPECT_EQ(list.IndexOf(&list[1]), 1);
    EXPECT_EQ(list.IndexOf(&copy), -1);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    EXPECT_FALSE(list.Contains(&copy));

    std::vector<std::string> enumerated;
    for (const LevelItem& item : list)
        enumerated.push_back(item.id);
    EXPECT_EQ(enumerated, list.Keys());
}

TEST(LevelList, BadLookupsFailAsArrayAndDictionaryAccessDo) {
    TestWorld test;
    const LevelList list = LoadedList({{"1", "One", "", "Mission1"}});
    // With one entry only position 0 is valid: 1 is just past the end and -1 just before the
    // start.
    EXPECT_THROW(list[1], Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(list[-1], Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(list["2"], Engine::KeyNotFoundError);
}

TEST(LevelList, DuplicateAndEmptyIdsAreLoggedAndTheFirstEntryKept) {
    TestWorld test;
    // Expected errors are declared before the list is built, because building it logs them. The
    // entry numbers are zero-based positions, so 1 is "Nameless" and 2 is "Again".
    test.ExpectError("[GAME] Level list entry 1 has no id; it cannot be recorded");
    test.ExpectError("[GAME] Level list entry 2 repeats the id 1; the first entry keeps it");
    const LevelList list = LoadedList({{"1", "First", "", "A"},
                                       {"", "Nameless", "", "B"},
                                       {"1", "Again", "", "C"},
                                       {"2", "Two", "", "D"}});
    // Count includes the two entries that got no key. Keys and Values cover only the recorded
    // ones, at positions 0 and 3.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list["1"].name, "First");
    EXPECT_EQ(list.Keys(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(list.Values(), (std::vector<const LevelItem*>{&list[0], &list[3]}));
    EXPECT_FALSE(list.ContainsKey(""));
    EXPECT_EQ(test.log().CountAtLevel(Engine::LogLevel::Error), 2);
    EXPECT_TRUE(test.log().Contains("repeats the id 1"));
}
