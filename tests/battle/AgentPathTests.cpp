#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSandbox.h"
#include "content/battle/BattleSides.h"

#include "battle/agents/FlyingAgent.h"
#include "battle/agents/HomeBaseAttacker.h"
#include "battle/health/Damager.h"
#include "battle/level/PlayerHomeBase.h"
#include "battle/projectiles/RandomAudioSource.h"

#include "engine/audio/AudioSource.h"

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace TowerDefense;
using Nodes::Node;

namespace {

// The sandbox's first route with its corridor: a wall across the ground at z = -2 .. 2, open
// over the grid (x = 1.5 .. 7.5). The start node (z = 15) leads to a waypoint at (4, 0, 9), the
// waypoint to the end node on the base (z = -15).
struct Route {
    explicit Route(bool endNodeHasBase = true) : sandbox(Options()) {
        World::BuildScope scope(World::current());
        SceneObject& waypointObject = CreateObject("Waypoint");
        waypointObject.transform().SetPosition({4, 0, 9});
        waypoint = &waypointObject.AddComponent<Node>();
        if (endNodeHasBase) {
            end = sandbox.base().GetComponent<Node>();
        } else {
            SceneObject& bare = CreateObject("BareEnd");
            bare.transform().SetPosition({0, 0, -15});
            end = &bare.AddComponent<Node>();
        }
        sandbox.start().GetComponent<Nodes::FixedNodeSelector>()->linkedNodes = {waypoint};
        waypointObject.AddComponent<Nodes::FixedNodeSelector>().linkedNodes.emplace_back(end);
    }

    static Content::SandboxOptions Options() {
        Content::SandboxOptions o;
        o.waves = {};
        o.gainRate = 0;
        o.corridor = true;
        return o;
    }

    // A flying agent set off from the start node, as a wave spawns one.
    Agents::FlyingAgent& Spawn() {
        Agents::FlyingAgent& agent = Make();
        agent.Initialize();
        agent.SetNode(sandbox.start());
        return agent;
    }
    Agents::FlyingAgent& Make() {
        World::BuildScope scope(World::current());
        SceneObject& o = CreateObject("Flyer");
        o.transform().SetPosition(sandbox.start().transform().position());
        auto& nav = o.AddComponent<NavMeshAgent>();
        nav.SetSpeed(4);
        nav.SetAcceleration(50);
        nav.SetStoppingDistance(0.75f);
        auto& agent = o.AddComponent<Agents::FlyingAgent>();
        agent.configuration.maxHealth = agent.configuration.startingHealth = 10;
        agent.configuration.alignment = &Content::BattleSides::Get().enemy;
        auto& damager = o.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 3;
        damager.alignment = &Content::BattleSides::Get().enemy;
        o.AddComponent<Agents::HomeBaseAttacker>();
        return agent;
    }

    Content::BattleSandbox sandbox;
    Node* waypoint = nullptr;
    Node* end = nullptr;
};

} // namespace

// The whole walk: by the waypoint to the base, a charge, one hit, gone; and the ways it can
// end otherwise. The enemy count follows every one of them.
TEST(AgentPath, WalksItsNodesThenChargesAndHitsTheBase) {
    struct Case {
        const char* name;
        bool baseOnEnd;
        bool dieWhileCharging;
        float baseHealthAfter;
    };
    for (const Case& c :
         {Case{"hits the base", true, false, 17}, Case{"killed while charging", true, true, 20},
          Case{"end node without base", false, false, 20}}) {
        SCOPED_TRACE(c.name);
        Testing::TestWorld tw;
        if (!c.baseOnEnd)
            tw.ExpectError("End node without a home base");
        Route route(c.baseOnEnd);
        Agents::FlyingAgent& agent = route.Spawn();
        Ref<Agents::FlyingAgent> alive(&agent);
        auto* attacker = agent.GetComponent<Agents::HomeBaseAttacker>();
        EXPECT_EQ(route.sandbox.level().numberOfEnemies(), 1);

        float nearestToWaypoint = 1e9f;
        bool charged = false;
        for (int frame = 0; frame < 60 * 20 && alive; ++frame) {
            tw.StepFrames(1);
            if (!alive)
                break;
            const Vector3 to =
                agent.transform().position() - route.waypoint->transform().position();
            nearestToWaypoint = std::min(nearestToWaypoint, to.magnitude());
            if (attacker->isCharging() && !charged) {
                charged = true;
                EXPECT_EQ(agent.state(), Agents::Agent::State::PathComplete);
                EXPECT_EQ(route.sandbox.base().configuration.currentHealth(), 20)
                    << "no hit before the charge is over";
                if (c.dieWhileCharging)
                    agent.Kill();
            }
        }
        EXPECT_FALSE(alive) << "the agent leaves";
        EXPECT_TRUE(charged);
        EXPECT_LT(nearestToWaypoint, 1.0f) << "went by the waypoint";
        EXPECT_EQ(route.sandbox.base().configuration.currentHealth(), c.baseHealthAfter);
        EXPECT_EQ(route.sandbox.level().numberOfEnemies(), 0);
    }
}

// An agent whose body starts inside its start node's trigger is sent on once, by whichever
// comes first (the trigger in the physics step or its first frame): it heads for the waypoint
// and goes by it, never skipping on to the base.
TEST(AgentPath, StartingInsideTheStartTriggerGoesToEachNodeOnce) {
    Testing::TestWorld tw;
    Route route;
    auto& trigger = route.sandbox.start().sceneObject().AddComponent<SphereCollider>();
    trigger.SetRadius(2);
    trigger.SetTrigger(true);
    Agents::Agent& agent = route.sandbox.SpawnAt(route.sandbox.walker(),
                                                 route.sandbox.start().transform().position(), 4);
    // A frame as long as a physics step: the trigger is heard before the agent's first update.
    tw.StepFrames(1, Time::fixedDeltaTime());
    tw.StepFrames(2);
    EXPECT_EQ(agent.currentNode(), route.waypoint) << "sent on from the start node once";
    float nearestToWaypoint = 1e9f;
    for (int frame = 0; frame < 60 * 20 && agent.sceneObject().activeInHierarchy(); ++frame) {
        const Vector3 to = agent.transform().position() - route.waypoint->transform().position();
        nearestToWaypoint = std::min(nearestToWaypoint, to.magnitude());
        tw.StepFrames(1);
    }
    EXPECT_LT(nearestToWaypoint, 1.0f) << "went by the waypoint";
    EXPECT_FALSE(agent.sceneObject().activeInHierarchy()) << "reached the base, back in its pool";
}

// A tower across the corridor leaves only a partial path: the flyer walks as far as it goes,
// flies over the tower, lands on the far side and walks on to the base, whether the tower
// stood there from the start or closed the corridor while it walked.
TEST(AgentPath, FlyerPushesThroughABlockedCorridor) {
    for (int carveAtFrame : {0, 90}) {
        SCOPED_TRACE(carveAtFrame);
        Testing::TestWorld tw;
        Route route;
        SceneObject* tower = nullptr;
        {
            World::BuildScope scope(World::current());
            tower = &CreateObject("Blocker");
            tower->transform().SetPosition({4.5f, 0.5f, 0});
            auto& carve = tower->AddComponent<NavMeshObstacle>();
            carve.size = {6.5f, 2, 1};
            carve.carving = true;
            tower->SetActive(false);
        }
        Agents::FlyingAgent& agent = route.Spawn();
        Ref<Agents::FlyingAgent> alive(&agent);
        bool partial = false, pushed = false;
        float zWhenPushing = 0;
        for (int frame = 0; frame < 60 * 30 && alive; ++frame) {
            if (frame == carveAtFrame) {
                EXPECT_GT(agent.transform().position().z, 5) << "still before the corridor";
                tower->SetActive(true);
            }
            tw.StepFrames(1);
            if (!alive)
                break;
            partial |= agent.state() == Agents::Agent::State::OnPartialPath;
            if (agent.state() == Agents::Agent::State::PushingThrough && !pushed) {
                pushed = true;
                zWhenPushing = agent.transform().position().z;
            }
        }
        EXPECT_TRUE(partial);
        EXPECT_TRUE(pushed);
        EXPECT_GT(zWhenPushing, 0.5f) << "pushes from the near side of the tower";
        EXPECT_FALSE(alive) << "got to the base and left";
        EXPECT_EQ(route.sandbox.base().configuration.currentHealth(), 17);
        EXPECT_EQ(route.sandbox.level().numberOfEnemies(), 0);
    }
}

// A sandbox wave of pooled flyers plays out: one shot down on the way pays its loot, the rest
// hit the base; the enemy count equals the agents out of the pool in every frame, and the
// level is won (base still standing) or lost (base too weak for the hits).
TEST(AgentPath, SandboxWaveOfFlyersEndsTheLevel) {
    for (float baseHealth : {20.0f, 2.0f}) {
        SCOPED_TRACE(baseHealth);
        Testing::TestWorld tw;
        Content::SandboxOptions o;
        o.gainRate = 0;
        o.startingCurrency = 0;
        o.baseHealth = baseHealth;
        o.waves = {{{0.5f, 0.5f, 0.5f, 0.5f}, 0, 0, true}};
        Content::BattleSandbox sandbox(o);
        sandbox.level().BuildingCompleted();
        bool shotOne = false;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            tw.StepFrames(1);
            ASSERT_EQ(sandbox.level().numberOfEnemies(), sandbox.ActiveAgents()) << frame;
            if (!shotOne && sandbox.ActiveAgents() == 4) {
                World::current().ForEachObject([&](SceneObject& a) {
                    auto* agent = a.GetComponent<Agents::FlyingAgent>();
                    if (!shotOne && agent && a.activeInHierarchy()) {
                        shotOne = true;
                        agent->TakeDamage(100, {}, &Content::BattleSides::Get().player);
                    }
                });
            }
        }
        EXPECT_TRUE(shotOne);
        EXPECT_EQ(sandbox.ActiveAgents(), 0);
        EXPECT_EQ(sandbox.level().currency().currentCurrency(), 2) << "the loot of the one shot";
        EXPECT_EQ(sandbox.level().levelState(),
                  baseHealth > 3 ? Level::LevelState::Win : Level::LevelState::Lose);
    }
}

// The base shows what happens at it: its charge effect and sound start when an attacker comes
// into its trigger and the effect runs until the last one inside is gone; every hit plays the
// attack effect and sound.
TEST(AgentPath, HomeBaseShowsChargingAndHits) {
    Testing::TestWorld tw;
    Content::SandboxOptions o;
    o.waves = {};
    o.gainRate = 0;
    Content::BattleSandbox sandbox(o);
    Level::PlayerHomeBase& base = sandbox.base();
    const auto playing = [](const ActionGameFramework::Audio::RandomAudioSource* s) {
        return s->GetComponent<AudioSource>()->isPlaying();
    };
    const Vector3 start = sandbox.start().transform().position();
    sandbox.SpawnAt(sandbox.walker(), start, 4);
    sandbox.SpawnAt(sandbox.walker(), start + Vector3{2, 0, 0}, 4);
    bool bothInside = false, chargeHeard = false, hitSeen = false, hitHeard = false;
    int hits = 0;
    auto hitSub = base.configuration.damaged.Subscribe(
        [&](const Core::Health::HealthChangeInfo&) { ++hits; });
    for (int frame = 0; frame < 60 * 15 && (hits < 2 || base.agentsInside() > 0); ++frame) {
        tw.StepFrames(1);
        bothInside |= base.agentsInside() == 2;
        EXPECT_EQ(base.chargePfx->isPlaying(), base.agentsInside() > 0) << frame;
        chargeHeard |= base.agentsInside() > 0 && playing(base.chargeSound.get());
        hitSeen |= base.attackPfx->isPlaying();
        hitHeard |= playing(base.attackSound.get());
        EXPECT_EQ(hitSeen, hits > 0) << "the attack effect plays with the first hit";
    }
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(bothInside);
    EXPECT_TRUE(chargeHeard);
    EXPECT_TRUE(hitHeard);
    EXPECT_EQ(base.agentsInside(), 0);
    EXPECT_FALSE(base.chargePfx->isPlaying()) << "the last attacker left";
}
