/*
 * Checks towers in play: defending a base, slowing walkers, earning money, and changing level,
 * price and health. The first test plays full waves; most of the others use Field, a sandbox whose
 * own wave is too far off to interfere, and place walkers by hand. Towers are placed first or
 * during the waves, BuildingCompleted() switches their affectors on, and a few frames let them act
 * before the results are read.
 */
#include "content/battle/BattleSandbox.h"

#include "battle/agents/AgentSlower.h"
#include "battle/towers/PassiveAffectors.h"
#include "battle/towers/TargetRangeWatch.h"

#include "core/Poolable.h"

#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace TowerDefense;
using Core::Utilities::IntVector2;
using Level::LevelState;

namespace {

// A power of two, so a stretch of whole seconds is an exact number of frames.
constexpr float k_Dt = 1.0f / 64.0f;

Content::SandboxOptions Waves(std::vector<float> delays, float baseHealth) {
    Content::SandboxOptions o;
    o.waves = {{std::move(delays)}};
    o.baseHealth = baseHealth;
    return o;
}

} // namespace

// The whole loop: walkers walk past the towers, the towers kill them, the level is won.
TEST(Towers, TowersOnTheGridDefendTheBase) {
    struct Case {
        const char* name;
        // Members are named by pointer because the table is built before any sandbox exists. The
        // pointer is applied later to the towers of that case's sandbox.
        std::vector<std::pair<const TemplateRef Content::SandboxTowers::*, IntVector2>> towers;
        LevelState end;
    };
    for (const Case& c : std::vector<Case>{
             {"no towers: lost", {}, LevelState::Lose},
             {"lasers",
              {{&Content::SandboxTowers::laser, {0, 0}}, {&Content::SandboxTowers::laser, {0, 2}}},
              LevelState::Win},
             {"rockets",
              {{&Content::SandboxTowers::rocket, {0, 0}},
               {&Content::SandboxTowers::rocket, {0, 2}}},
              LevelState::Win},
             {"a mortar, a slowing emp and a laser",
              {{&Content::SandboxTowers::mortar, {1, 0}},
               {&Content::SandboxTowers::emp, {0, 3}},
               {&Content::SandboxTowers::laser, {0, 0}}},
              LevelState::Win},
         }) {
        SCOPED_TRACE(c.name);
        Testing::TestWorld tw;
        // Four walkers come at 1, 2, 3 and 4 s against a base of 3 health. Left alone they bring
        // it down, so the towers have to stop enough of them for the level to be won.
        Content::BattleSandbox sandbox(Waves({1, 1, 1, 1}, 3));
        for (auto [member, cell] : c.towers)
            sandbox.PlaceTower(sandbox.towers().*member, cell);
        sandbox.level().BuildingCompleted();
        tw.StepSeconds(15, k_Dt);
        EXPECT_EQ(sandbox.level().levelState(), c.end);
        EXPECT_EQ(sandbox.level().numberOfEnemies(), 0);
    }
}

namespace {

// A sandbox without waves or income of its own, with walkers placed by hand.
struct Field {
    Testing::TestWorld tw;
    Content::BattleSandbox sandbox{Options()};

    static Content::SandboxOptions Options() {
        Content::SandboxOptions o;
        // One spawn 100 s away keeps the level in its wave state with an empty field. With no
        // waves at all, the level would be won as soon as it started.
        o.waves = {{{100}}};
        o.gainRate = 0;
        o.startingCurrency = 0;
        return o;
    }
    // The default speed of 0 keeps the walker where it is put, so it stays within range while the
    // towers change.
    Agents::Agent& Agent(Vector3 at, float speed = 0) {
        return sandbox.SpawnAt(sandbox.walker(), at, speed);
    }
    const Content::SandboxTowers& towers() const { return sandbox.towers(); }
    void Frames(int n) { tw.StepFrames(n, k_Dt); }
};

} // namespace

// Slows stack by their smallest factor, and every way a slow tower goes takes its slow back.
TEST(SlowAffector, StackingAndEveryWayOfEnding) {
    Field f;
    f.sandbox.level().BuildingCompleted();
    Towers::Tower& half = f.sandbox.PlaceTower(f.towers().emp, {0, 1});     // 0.5, at (2, 0, -0.5)
    Towers::Tower& stronger = f.sandbox.PlaceTower(f.towers().emp, {0, 2}); // upgraded: 0.4
    stronger.UpgradeTower();
    Agents::Agent& agent = f.Agent({1, 0, 0}); // inside both ranges
    // Read as the unslowed reference; the expected speeds below are fractions of it.
    const float full = agent.originalMovementSpeed();
    // A couple of frames let the towers find the walker and apply their slows.
    f.Frames(2);
    EXPECT_FLOAT_EQ(agent.movementSpeed(), 0.4f * full) << "the smallest factor";

    // The weaker slow goes first. The stronger 0.4 still holds, so the speed must not move.
    half.Sell();
    f.Frames(2);
    EXPECT_FLOAT_EQ(agent.movementSpeed(), 0.4f * full)
        << "removing one slow does not recompute the others";
    // The emp has two levels and this one is at the last, so the request changes nothing. The
    // downgrade that follows replaces the level, and the 0.4 slow must leave with the old one for
    // 0.5 to show.
    stronger.UpgradeTowerToLevel(0); // refused at the last level
    stronger.DowngradeTower();       // the 0.4 level goes, the 0.5 level comes
    f.Frames(2);
    EXPECT_FLOAT_EQ(agent.movementSpeed(), 0.5f * full) << "the old level's slow left with it";
    stronger.Sell();
    f.Frames(2);
    EXPECT_FLOAT_EQ(agent.movementSpeed(), full)
        << "sold with the agent inside: no slow stays for good";
    const auto* slower = agent.GetComponent<Agents::AgentSlower>();
    ASSERT_NE(slower, nullptr) << "the agent keeps its slower for its next slows";
    EXPECT_FALSE(slower->isSlowing()) << "no slow is left on it";
    EXPECT_EQ(slower->slowFx(), nullptr) << "its effect went back to its pool";

    // Killed while slowed by two towers: one removal, one uncounted enemy.
    f.sandbox.PlaceTower(f.towers().emp, {0, 1});
    f.sandbox.PlaceTower(f.towers().emp, {0, 3});
    Agents::Agent& doomed = f.Agent({1, 0, 0.5f});
    f.Frames(2);
    ASSERT_LT(doomed.movementSpeed(), full);
    // The first agent is still standing and counted. The difference is therefore what matters: two
    // slows ending on one death may take off just one enemy.
    const int before = f.sandbox.level().numberOfEnemies();
    doomed.Kill();
    f.Frames(2);
    EXPECT_EQ(f.sandbox.level().numberOfEnemies(), before - 1);
}

// What ranges and slows need on an agent is there as the copy is made, and the pooled copy
// keeps the very same pieces through its lives: slowed, killed, handed out again and slowed
// again, nothing is added to it.
TEST(SlowAffector, APooledAgentKeepsItsSlowerAndRangeWatchThroughItsLives) {
    Field f;
    f.sandbox.level().BuildingCompleted();
    f.sandbox.PlaceTower(f.towers().emp, {0, 1});
    Agents::Agent* first = nullptr;
    std::vector<Component*> pieces;
    // The first life records the agent and its two components, and the next two compare against
    // them. Matching pointers prove reuse, where a mere presence check would also accept
    // replacements.
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE(life);
        Agents::Agent& agent = f.Agent({1, 0, 0});
        if (life == 0) {
            first = &agent;
            pieces.push_back(agent.GetComponent<Agents::AgentSlower>());
            pieces.push_back(agent.GetComponent<Targetting::TargetRangeWatch>());
            ASSERT_NE(pieces[0], nullptr) << "made with the agent, before any slow";
            ASSERT_NE(pieces[1], nullptr) << "made with the agent, before any range";
        }
        ASSERT_EQ(&agent, first) << "the pool hands the same copy out";
        // Counted before the tower has acted, so a component added by the slow itself would show
        // up as a difference.
        const size_t components = agent.sceneObject().components().size();
        f.Frames(2);
        const auto* slower = agent.GetComponent<Agents::AgentSlower>();
        EXPECT_EQ(slower, pieces[0]);
        EXPECT_EQ(agent.GetComponent<Targetting::TargetRangeWatch>(), pieces[1]);
        EXPECT_TRUE(slower->isSlowing());
        EXPECT_LT(agent.movementSpeed(), agent.originalMovementSpeed());
        EXPECT_EQ(agent.sceneObject().components().size(), components);
        agent.Kill();
        // The slower can still be read after the death because the agent goes back to its pool and
        // is not destroyed.
        f.Frames(1);
        EXPECT_FALSE(slower->isSlowing()) << "its slows went with its life";
    }
}

TEST(CurrencyAffector, EarnsOnlyWhileTheWavesRun) {
    Field f;
    f.sandbox.PlaceTower(f.towers().generator, {3, 3});
    f.tw.StepSeconds(2, k_Dt);
    EXPECT_EQ(f.sandbox.level().currency().currentCurrency(), 0) << "idle while building";
    f.sandbox.level().BuildingCompleted();
    f.tw.StepSeconds(2, k_Dt);
    // Two seconds hold four payments of 2, which makes 8. The margin of 2 allows for one payment
    // more or less at the ends.
    EXPECT_NEAR(f.sandbox.level().currency().currentCurrency(), 8, 2) << "+2 twice a second";
}

// Prices, refunds, level bounds, health scaling and the level-state gate of the affectors.
TEST(Tower, LevelsPricesAndHealth) {
    Field f;
    // The price can be read from the template, without placing a tower.
    EXPECT_EQ(f.towers().laser->InspectComponent<Towers::Tower>()->purchaseCost(), 20);
    Towers::Tower& laser = f.sandbox.PlaceTower(f.towers().laser, {2, 1});
    EXPECT_TRUE(f.sandbox.grid().IsOccupied({2, 1}));
    EXPECT_EQ(laser.transform().position(), f.sandbox.grid().GridToWorld({2, 1}, {1, 1}));
    EXPECT_EQ(laser.GetCostForNextLevel(), 30);
    EXPECT_FLOAT_EQ(laser.configuration.currentHealth(), 20);
    EXPECT_FALSE(laser.currentTowerLevel()->affectors().front()->enabled()) << "off while building";

    // The purse is empty in a Field, yet the upgrades succeed: UpgradeTower() itself asks for no
    // money. The third call fails because level 2 is the last.
    ASSERT_TRUE(laser.UpgradeTower());
    ASSERT_TRUE(laser.UpgradeTower());
    EXPECT_FALSE(laser.UpgradeTower());
    EXPECT_EQ(laser.GetCostForNextLevel(), -1);
    EXPECT_FALSE(laser.UpgradeTowerToLevel(1)) << "nothing once at the last level";
    struct Sell {
        int level;
        int32_t refund;
    };
    // The costs are 20, 30 and 50, so the refunds add up to 20, 50 and 100. A level of -1 comes
    // before the first cost and gives 0.
    for (Sell s : std::vector<Sell>{{0, 20}, {1, 50}, {2, 100}, {-1, 0}})
        EXPECT_EQ(laser.GetSellLevel(s.level), s.refund)
            << "building: every cost up to level " << s.level;

    f.sandbox.level().BuildingCompleted();
    // The tower is at level 2, and the 50 belongs to that level although 0 is passed. Once the
    // waves run, the full refund of 100 is gone.
    EXPECT_EQ(laser.GetSellLevel(0), 50) << "waves running: the current level's sell";
    EXPECT_TRUE(laser.currentTowerLevel()->affectors().front()->enabled()) << "on during the waves";

    // Health keeps its share on a level change (fraction dropped); a living tower keeps 1.
    laser.DowngradeTower(); // level 1: max 30
    laser.configuration.SetHealth(15);
    laser.UpgradeTower(); // level 2: max 45
    // Half of 30 is carried over as half of 45, which is 22.5, and the fraction is dropped.
    EXPECT_FLOAT_EQ(laser.configuration.currentHealth(), 22);
    laser.configuration.SetHealth(0.5f);
    laser.DowngradeTower();
    // The share of 0.5 in 45 is about 0.33 of 30, which would drop to 0. The floor of 1 keeps the
    // tower alive.
    EXPECT_FLOAT_EQ(laser.configuration.currentHealth(), 1) << "not dead without a death";
    EXPECT_TRUE(laser.currentTowerLevel()->affectors().front()->enabled())
        << "the new copy is on too";
    laser.DowngradeTower();
    EXPECT_FLOAT_EQ(laser.configuration.currentHealth(), 20) << "level 0: full health";

    // The reference tests false once its object is gone. The grid cell is free straight after the
    // sale, and the object itself is checked a frame later.
    Ref<Towers::Tower> sold = &laser;
    laser.Sell();
    EXPECT_FALSE(f.sandbox.grid().IsOccupied({2, 1}));
    f.Frames(1);
    EXPECT_FALSE(sold) << "destroyed";
}

TEST(Tower, WithoutAreaOrLevelManagerItStandsIdle) {
    Testing::TestWorld tw;
    // The templates are made on their own, without a sandbox, so this world has no level manager
    // for the tower to find.
    const Content::SandboxTowers towers = Content::SandboxTowers::Make();
    auto& laser = *towers.laser->Instantiate().GetComponent<Towers::Tower>();
    laser.Initialize(nullptr, {0, 0});
    ASSERT_NE(laser.currentTowerLevel(), nullptr);
    EXPECT_FALSE(laser.currentTowerLevel()->affectors().front()->enabled())
        << "no level manager: affectors off";
    // Without a level there is no building phase to refund the full 20, so the level's own sell
    // value of 10 applies.
    EXPECT_EQ(laser.GetSellLevel(), 10);
    Ref<Towers::Tower> sold = &laser;
    laser.Sell(); // no area: nothing to clear
    tw.StepFrames(1);
    EXPECT_FALSE(sold);
}
