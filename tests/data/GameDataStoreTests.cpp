#include "data/GameDataStore.h"

#include <gtest/gtest.h>

using TowerDefense::Game::GameDataStore;
using TowerDefense::Game::LevelSaveData;

TEST(GameDataStore, NewStoreHoldsFullVolumesAndAnEmptyWallet) {
    const GameDataStore store;
    EXPECT_EQ(store.masterVolume, 1.0f);
    EXPECT_EQ(store.sfxVolume, 1.0f);
    EXPECT_EQ(store.musicVolume, 1.0f);
    EXPECT_EQ(store.currency, 0);
    EXPECT_EQ(store.gems, 0);
    EXPECT_EQ(store.spinCurrency, 0);
    EXPECT_TRUE(store.completedLevels.empty());
}

// A repeat completion keeps one record with the better stars and the better score, each on its
// own: a later three-star win must raise the stars even when its score is lower.
TEST(GameDataStore, RepeatCompletionKeepsOneRecordWithTheBestOfEachField) {
    struct Row {
        int firstStars, firstScore, againStars, againScore, expectStars, expectScore;
    } rows[] = {
        {1, 100, 3, 50, 3, 100},
        {3, 50, 1, 100, 3, 100},
        {2, 80, 2, 80, 2, 80},
    };
    for (const Row& row : rows) {
        GameDataStore store;
        store.CompleteLevel("other", 1, 1);
        store.CompleteLevel("level1", row.firstStars, row.firstScore);
        store.CompleteLevel("level1", row.againStars, row.againScore);
        ASSERT_EQ(store.completedLevels.size(), 2u);
        EXPECT_EQ(store.completedLevels[1],
                  LevelSaveData("level1", row.expectStars, row.expectScore));
        EXPECT_EQ(store.GetNumberOfStarForLevel("level1"), row.expectStars);
        EXPECT_EQ(store.GetHighScoreForLevel("level1"), row.expectScore);
    }
}

TEST(GameDataStore, QueriesOfALevelWithoutRecordGiveZero) {
    GameDataStore store;
    store.CompleteLevel("level1", 2, 70);
    EXPECT_TRUE(store.IsLevelCompleted("level1"));
    EXPECT_FALSE(store.IsLevelCompleted("Level1")); // ids compare exactly
    EXPECT_EQ(store.GetNumberOfStarForLevel("level2"), 0);
    EXPECT_EQ(store.GetHighScoreForLevel("level2"), 0);
}
