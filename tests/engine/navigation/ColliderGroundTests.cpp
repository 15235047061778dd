// The physics ground of a level is its walkable ground too: the navigation mesh is built from
// the static colliders a source marks, and a character capsule walks the same ground.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// A 20 x 20 box floor, a wall across it with a gap at +Z, a gently sloped heightfield beyond
// x = 10, a trigger and a dynamic crate that must not count as ground.
void RegisterColliderLevel() {
    SceneRegistry::Register("ColliderLevel", [] {
        SceneObject& level = CreateObject("Level");
        NavMeshSource& source = level.AddComponent<NavMeshSource>();
        source.includeColliders = true;

        SceneObject& floor = level.CreateChild("Floor");
        floor.transform().SetLocalPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});

        SceneObject& wall = level.CreateChild("Wall");
        wall.transform().SetLocalPosition({0, 1, -2});
        wall.AddComponent<BoxCollider>().SetSize({1, 2, 16});
        source.area = NavAreas::kWalkable;

        SceneObject& hill = level.CreateChild("Hill");
        hill.transform().SetLocalPosition({10, 0, -10});
        auto field = std::make_shared<HeightfieldData>();
        field->samplesX = field->samplesZ = 11;
        field->cellSizeX = field->cellSizeZ = 2;
        for (int z = 0; z < 11; ++z)
            for (int x = 0; x < 11; ++x)
                field->heights.push_back(0.1f * float(x));
        hill.AddComponent<TerrainCollider>().SetHeightfield(field);

        SceneObject& zone = level.CreateChild("Zone");
        zone.transform().SetLocalPosition({-5, 0, 5});
        BoxCollider& trigger = zone.AddComponent<BoxCollider>();
        trigger.SetSize({2, 6, 2});
        trigger.SetTrigger(true);

        SceneObject& crate = level.CreateChild("Crate");
        crate.transform().SetLocalPosition({-5, 3, -5});
        crate.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        crate.AddComponent<Rigidbody>();

        SceneObject& walker = CreateObject("Walker");
        walker.transform().SetPosition({-5, 0, -6});
        walker.AddComponent<NavMeshAgent>().SetSpeed(5);

        SceneObject& hero = CreateObject("Hero");
        hero.transform().SetPosition({-5, 1.2f, 0});
        hero.AddComponent<CharacterController>();
    });
}
} // namespace

TEST(ColliderGround, AgentsPathOverStaticCollidersAroundAWall) {
    Testing::TestWorld tw;
    RegisterColliderLevel();
    ASSERT_TRUE(tw.world().LoadSceneNow("ColliderLevel"));

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({15, 5, -5}, hit, 6, NavAreas::kAllAreas))
        << "the heightfield is walkable";
    EXPECT_NEAR(hit.position.y, 0.5f, 0.4f);
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 6, 5}, hit, 1, NavAreas::kAllAreas))
        << "a trigger volume is no ground";

    NavMeshAgent* agent = FindObject("Walker")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({5, 0, -6}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent->remainingDistance(), 20.0f) << "the way goes round the wall's end";
    tw.StepSeconds(8);
    EXPECT_NEAR(agent->transform().position().x, 5, 0.2f);
    EXPECT_NEAR(agent->transform().position().z, -6, 0.2f);
}

TEST(ColliderGround, ACapsuleWalksTheSameGroundAndStopsAtTheWall) {
    Testing::TestWorld tw;
    RegisterColliderLevel();
    ASSERT_TRUE(tw.world().LoadSceneNow("ColliderLevel"));
    CharacterController* hero = FindObject("Hero")->GetComponent<CharacterController>();
    for (int i = 0; i < 20; ++i) { // settle onto the floor
        hero->Move({0, -0.2f, 0});
        tw.StepFrames(1);
    }
    EXPECT_TRUE(hero->isGrounded());
    for (int i = 0; i < 120; ++i) { // walk at the wall (x = 0) for two seconds
        hero->Move({0.1f, -0.05f, 0});
        tw.StepFrames(1);
    }
    // The wall's face is at x = -0.5 and the capsule's radius 0.5: it stops a skin short.
    EXPECT_NEAR(hero->transform().position().x, -1.0f, 0.05f);
    EXPECT_TRUE(hero->isGrounded());
}
