#include "content/battle/BattleSandbox.h"

#include "battle/agents/AttackingAgent.h"
#include "battle/agents/FlyingAgent.h"
#include "battle/level/LevelManager.h"
#include "battle/level/PlayerHomeBase.h"
#include "battle/towers/Tower.h"

#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace TowerDefense;

namespace {
template <class T> int CountActive(World& world) {
    int n = 0;
    world.ForEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.GetComponent<T>())
            ++n;
    });
    return n;
}
} // namespace

// The sandbox scene plays out by itself: its towers go up on the first frame and close the
// corridor, both waves come, walkers bite through, flyers fly over, and the level ends with the
// enemy count equal to the agents out in every frame.
TEST(SandboxScene, WavesOfBothKindsPlayOutToTheEnd) {
    Testing::TestWorld tw;
    Content::RegisterSandboxScene();
    ASSERT_TRUE(tw.world().LoadSceneNow("BattleSandbox"));
    tw.StepFrames(1);
    EXPECT_EQ(CountActive<Towers::Tower>(tw.world()), 5);
    Level::LevelManager* level = Level::LevelManager::instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelState(), Level::LevelState::SpawningEnemies);
    int walkers = 0, flyers = 0, attacking = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        tw.StepFrames(1);
        const int w = CountActive<Agents::AttackingAgent>(tw.world());
        const int f = CountActive<Agents::FlyingAgent>(tw.world());
        ASSERT_EQ(level->numberOfEnemies(), w + f) << frame;
        walkers = std::max(walkers, w);
        flyers = std::max(flyers, f);
        tw.world().ForEachObject([&](SceneObject& o) {
            auto* a = o.GetComponent<Agents::AttackingAgent>();
            attacking += a && o.activeInHierarchy() && a->isAttacking() ? 1 : 0;
        });
        const Level::LevelState s = level->levelState();
        if (s == Level::LevelState::Win || s == Level::LevelState::Lose)
            break;
    }
    EXPECT_GT(walkers, 0);
    EXPECT_GT(flyers, 0);
    EXPECT_GT(attacking, 0) << "a walker bit a tower in its way";
    // Won while the base stands, lost when it fell.
    const Level::LevelState end = level->levelState();
    ASSERT_TRUE(end == Level::LevelState::Win || end == Level::LevelState::Lose);
    ASSERT_EQ(level->homeBases.size(), 1u);
    EXPECT_EQ(end == Level::LevelState::Win, !level->homeBases[0]->isDead());
}
