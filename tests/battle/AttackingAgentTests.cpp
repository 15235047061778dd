#include "content/battle/BattleSandbox.h"
#include "content/battle/BattleSides.h"

#include "battle/agents/AttackingAgent.h"
#include "battle/agents/FlyingAgent.h"
#include "battle/towers/AttackAffector.h"
#include "battle/towers/Tower.h"

#include "core/Poolable.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using namespace TowerDefense;
using Agents::Agent;
using Agents::AttackingAgent;

namespace {

// The sandbox with its corridor: the way from the start (z = 15) to the base (z = -15) leads
// through the gap in the wall over the grid (x = 1.5 .. 7.5, z = -2 .. 2). Three 2 x 2 mortars
// side by side on the grid's first rows close it; the one at the gap's west end stands nearest
// where the blocked path stops. No waves: the level stays in its building phase, so the towers
// hold their fire and only the agents act.
struct Corridor {
    Testing::TestWorld tw;
    Content::BattleSandbox sandbox{Options()};

    static Content::SandboxOptions Options() {
        Content::SandboxOptions o;
        o.waves = {};
        o.gainRate = 0;
        o.corridor = true;
        return o;
    }
    /// Closes the gap; the west tower first.
    std::vector<Ref<Towers::Tower>> CloseTheGap() {
        std::vector<Ref<Towers::Tower>> towers;
        for (int x : {0, 2, 4})
            towers.emplace_back(&sandbox.PlaceTower(sandbox.towers().mortar, {x, 0}));
        return towers;
    }
    AttackingAgent& Walker() {
        return static_cast<AttackingAgent&>(
            sandbox.SpawnAt(sandbox.walker(), sandbox.start().transform().position(), 4));
    }
    Affectors::AttackAffector& AffectorOf(AttackingAgent& agent) {
        return *agent.GetComponent<Affectors::AttackAffector>();
    }
    void Frame() { tw.StepFrames(1); }
};

} // namespace

// The corridor is closed, from the start or while the walker is on its way: it walks as far as
// it can, bites the tower nearest the end of its blocked path until that tower is gone (the
// others stay), walks on through the hole and hits the base.
TEST(AttackingAgent, BitesThroughTheTowerInItsWayAndWalksOn) {
    for (int closeAtFrame : {0, 60}) {
        SCOPED_TRACE(closeAtFrame);
        Corridor c;
        std::vector<Ref<Towers::Tower>> towers;
        if (closeAtFrame == 0)
            towers = c.CloseTheGap();
        AttackingAgent& agent = c.Walker();
        const auto alive = [&] { return agent.sceneObject().activeInHierarchy(); };
        Affectors::AttackAffector& affector = c.AffectorOf(agent);
        EXPECT_FALSE(affector.enabled()) << "no bites while it walks";
        bool partial = false, attacked = false;
        Towers::Tower* bitten = nullptr;
        for (int frame = 0; frame < 60 * 30 && alive(); ++frame) {
            if (frame == closeAtFrame && towers.empty()) {
                EXPECT_GT(agent.transform().position().z, 5) << "still on its way";
                towers = c.CloseTheGap();
            }
            c.Frame();
            ASSERT_EQ(c.sandbox.level().numberOfEnemies(), c.sandbox.ActiveAgents());
            if (!alive())
                break;
            partial |= agent.state() == Agent::State::OnPartialPath;
            if (agent.state() == Agent::State::Attacking) {
                if (!attacked) {
                    attacked = true;
                    bitten = agent.targetTower();
                    ASSERT_EQ(bitten, towers[0].get()) << "the tower nearest the path's end";
                    EXPECT_LT((bitten->position() - agent.transform().position()).magnitude(), 2.5f)
                        << "in reach of its bite";
                }
                EXPECT_TRUE(affector.enabled());
                EXPECT_TRUE(agent.isAttacking());
                EXPECT_TRUE(agent.GetComponent<NavMeshAgent>()->isStopped());
            } else if (attacked) {
                EXPECT_FALSE(affector.enabled()) << "the bite stops with its tower";
                EXPECT_FALSE(agent.isAttacking());
            }
        }
        EXPECT_TRUE(partial);
        EXPECT_TRUE(attacked);
        EXPECT_FALSE(towers[0]) << "the bitten tower is gone";
        EXPECT_TRUE(towers[1] && towers[2]) << "the others still stand";
        EXPECT_FALSE(alive()) << "walked on to the base and left";
        EXPECT_EQ(c.sandbox.base().configuration.currentHealth(), 19);
        EXPECT_EQ(c.sandbox.level().numberOfEnemies(), 0);
    }
}

// Blocked by something that is no tower, with towers near the end of its path but out of its
// reach: it waits on its partial path without biting, its target following what its eyes see.
TEST(AttackingAgent, OutOfReachItWaitsAndFollowsItsTargetter) {
    Corridor c;
    {
        World::BuildScope scope(World::current());
        SceneObject& rock = CreateObject("Rock");
        rock.transform().SetPosition({4.5f, 0.5f, 0});
        auto& carve = rock.AddComponent<NavMeshObstacle>();
        carve.size = {6.5f, 2, 1};
        carve.carving = true;
    }
    AttackingAgent& agent = c.Walker();
    auto* nav = agent.GetComponent<NavMeshAgent>();
    for (int frame = 0; frame < 60 * 10 && !(agent.isPathBlocked() && agent.isAtDestination());
         ++frame)
        c.Frame();
    ASSERT_TRUE(agent.isPathBlocked());
    ASSERT_TRUE(agent.isAtDestination());
    // Two towers beyond the end of its path, within its eyes' range of that end, out of its
    // bite's range of where it stands.
    const Vector3 end = nav->pathEndPosition(), here = agent.transform().position();
    Vector3 ahead = end - here;
    ahead.y = 0;
    ahead = ahead.normalized();
    const Vector3 aside = Vector3::Cross(Vector3::up(), ahead);
    const auto tower = [&](Vector3 at) {
        SceneObject& copy = c.sandbox.towers().laser->Instantiate();
        copy.transform().SetPosition(at);
        auto& t = *copy.GetComponent<Towers::Tower>();
        t.Initialize(nullptr, {});
        return Ref<Towers::Tower>(&t);
    };
    Ref<Towers::Tower> first = tower(end + ahead * 2.0f);
    c.tw.StepFrames(10);
    EXPECT_EQ(agent.targetTower(), first.get());
    Ref<Towers::Tower> second = tower(end + ahead * 2.0f + aside * 1.0f);
    c.tw.StepFrames(10);
    EXPECT_EQ(agent.targetTower(), first.get()) << "a current target stays while it is seen";
    first->Sell();
    c.tw.StepFrames(10);
    EXPECT_EQ(agent.targetTower(), second.get()) << "follows the targetter to the next tower";
    EXPECT_EQ(agent.state(), Agent::State::OnPartialPath);
    EXPECT_FALSE(c.AffectorOf(agent).enabled());
    EXPECT_FLOAT_EQ(second->configuration.currentHealth(), second->configuration.maxHealth);
}

// The attack ends with the tower however it goes, and with the agent: a sold tower sends the
// agent on at its next update; an agent killed mid-attack leaves no bite and no listener behind,
// and its copy comes out of the pool clean.
TEST(AttackingAgent, AttackEndsWhenTheTowerIsSoldOrTheAgentDies) {
    for (bool sell : {true, false}) {
        SCOPED_TRACE(sell ? "tower sold" : "agent killed");
        Corridor c;
        std::vector<Ref<Towers::Tower>> towers = c.CloseTheGap();
        AttackingAgent& agent = c.Walker();
        for (int frame = 0; frame < 60 * 10 && agent.state() != Agent::State::Attacking; ++frame)
            c.Frame();
        ASSERT_EQ(agent.state(), Agent::State::Attacking);
        Towers::Tower& target = *agent.targetTower();
        c.tw.StepSeconds(1);
        const float bittenTo = target.configuration.currentHealth();
        EXPECT_LT(bittenTo, target.configuration.maxHealth) << "bites land";
        if (sell) {
            target.Sell();
            EXPECT_EQ(agent.targetTower(), nullptr) << "it lets go of the sold tower at once";
            c.Frame();
            EXPECT_NE(agent.state(), Agent::State::Attacking);
            EXPECT_FALSE(c.AffectorOf(agent).enabled());
            EXPECT_FALSE(agent.GetComponent<NavMeshAgent>()->isStopped()) << "walks on";
            continue;
        }
        agent.TakeDamage(100, {}, &Content::BattleSides::Get().player);
        EXPECT_FALSE(agent.sceneObject().activeInHierarchy()) << "back in its pool";
        EXPECT_EQ(agent.targetTower(), nullptr);
        EXPECT_FALSE(c.AffectorOf(agent).enabled());
        c.tw.StepSeconds(0.2f); // a bite already on its way still lands
        const float lastBite = target.configuration.currentHealth();
        EXPECT_LE(lastBite, bittenTo);
        c.tw.StepSeconds(2);
        EXPECT_FLOAT_EQ(target.configuration.currentHealth(), lastBite)
            << "no bite after its death";
        target.Sell(); // a listener left on the tower would run on the pooled agent here
        c.Frame();
        EXPECT_EQ(c.sandbox.level().numberOfEnemies(), 0);

        // The same copy again, at the start: a fresh walker, its eyes back on itself.
        AttackingAgent& again = c.Walker();
        EXPECT_EQ(&again, &agent) << "the pooled copy";
        auto* eyes = c.AffectorOf(again).targetter();
        EXPECT_LT((eyes->transform().position() - again.transform().position()).magnitude(), 1e-4f);
        EXPECT_EQ(again.state(), Agent::State::OnCompletePath);
        EXPECT_FALSE(c.AffectorOf(again).enabled());
    }
}

// Waves of both kinds against a corridor closed by mortars, until the level ends: the mortars
// kill some (paying their loot), walkers bite through, flyers fly over, the rest hit the base. The
// enemy count equals the agents out of the pool in every frame, and the level is won when the base
// holds, lost when it falls.
TEST(AttackingAgent, MixedWavesPlayOutAgainstTowers) {
    for (float baseHealth : {40.0f, 1.0f}) {
        SCOPED_TRACE(baseHealth);
        Testing::TestWorld tw;
        Content::SandboxOptions o;
        o.gainRate = 0;
        o.startingCurrency = 0;
        o.baseHealth = baseHealth;
        o.corridor = true;
        o.waves = {{{0.5f, 1, 1, 1}, 3, 0, false}, {{0.5f, 1, 1, 1}, 0, 0, true}};
        Content::BattleSandbox sandbox(o);
        for (int x : {0, 2, 4})
            sandbox.PlaceTower(sandbox.towers().mortar, {x, 0});
        sandbox.level().BuildingCompleted();
        int most = 0;
        for (int frame = 0; frame < 60 * 90; ++frame) {
            tw.StepFrames(1);
            ASSERT_EQ(sandbox.level().numberOfEnemies(), sandbox.ActiveAgents()) << frame;
            most = std::max(most, sandbox.ActiveAgents());
            const Level::LevelState s = sandbox.level().levelState();
            if (s == Level::LevelState::Win || s == Level::LevelState::Lose)
                break;
        }
        EXPECT_GE(most, 2);
        EXPECT_EQ(sandbox.level().levelState(),
                  baseHealth > 1 ? Level::LevelState::Win : Level::LevelState::Lose);
        if (baseHealth > 1) {
            EXPECT_EQ(sandbox.ActiveAgents(), 0);
            EXPECT_GT(sandbox.level().currency().currentCurrency(), 0) << "loot of the shot";
            EXPECT_LT(sandbox.base().configuration.currentHealth(), baseHealth) << "some got by";
        }
    }
}
