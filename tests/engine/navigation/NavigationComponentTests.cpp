/*
 * Tests navigation through scene components and the static queries, with the world's frames
 * driving the work. Sources supply the floors, an obstacle carves the corridor shut, and the
 * navigation system rebuilds tiles and re-plans as frames are stepped, moving the agents' objects
 * along. Toggling the tower therefore shows up in paths only after frames have run. The last test
 * uses a world with no scene loaded, where queries and agents must fail quietly.
 */
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

// The corridor level of NavTestLevel.h, built from scene components, with a tower closing
// the corridor and one agent in room A.
void RegisterCorridorScene() {
    // Registering only stores the builder under its name; the objects come into being when the
    // fixture loads the scene.
    SceneRegistry::Register("NavCorridor", [] {
        SceneObject& ground = CreateObject("Ground");
        NavMeshSource& floors = ground.AddComponent<NavMeshSource>();
        // These boxes take a centre and a full size, whereas NavGeometry::AddBox takes half
        // extents: {8, 1, 10} here matches {4, 0.5, 5} there.
        floors.boxes = {
            {{-6, -0.5f, 0}, {8, 1, 10}}, {{6, -0.5f, 0}, {8, 1, 10}}, {{16, -0.5f, 0}, {4, 1, 4}}};
        SceneObject& corridor = CreateObject("Corridor");
        corridor.transform().SetPosition({0, -0.5f, 0});
        NavMeshSource& passage = corridor.AddComponent<NavMeshSource>();
        // The box is centred on its object, so the object's position is what puts the corridor's
        // top at y = 0.
        passage.boxes = {{{0, 0, 0}, {4, 1, 2}}};
        passage.area = 3;

        SceneObject& tower = CreateObject("Tower");
        tower.transform().SetPosition({0, 1, 0});
        NavMeshObstacle& carve = tower.AddComponent<NavMeshObstacle>();
        // The tower reaches z -1.5 to 1.5 and the corridor only -1 to 1, so no gap is left at the
        // sides.
        carve.size = {1, 2, 3};
        carve.carving = true;

        SceneObject& walker = CreateObject("Walker");
        walker.transform().SetPosition({-6, 0, 0});
        walker.AddComponent<NavMeshAgent>().SetSpeed(4);
    });
}

// Loads the corridor scene into a new world for each test. The agent and tower pointers are
// borrowed from that scene and hold only while it stays loaded.
class NavigationComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene has to be registered before it can be loaded by name.
        RegisterCorridorScene();
        ASSERT_TRUE(tw.world().LoadSceneNow("NavCorridor"));
        agent = FindObject("Walker")->GetComponent<NavMeshAgent>();
        tower = FindObject("Tower");
        ASSERT_NE(agent, nullptr);
    }

    TestWorld tw;
    NavMeshAgent* agent = nullptr;
    SceneObject* tower = nullptr;
};

TEST_F(NavigationComponentTest, AgentFindsItsWayOnceTheTowerGoes) {
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial) << "the tower closes the way";
    EXPECT_LT(agent->pathEndPosition().x, -0.5f);
    EXPECT_EQ(agent->speed(), 4);

    tower->SetActive(false); // uncarves a tile per frame; the agent re-plans after each
    NavigationSystem& nav = tw.world().GetSystem<NavigationSystem>();
    // Stepped without a condition, so the loop below judges pending work only after the world has
    // had a frame to react.
    tw.StepFrames(1);
    for (int i = 0; i < 10 && (agent->pathPending() || nav.mesh().pendingTileCount() > 0); ++i)
        tw.StepFrames(1);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);

    // The way is 12 long, which takes 3 seconds at speed 4; the rest leaves room for speeding up
    // and braking.
    tw.StepSeconds(5);
    const Vector3 p = agent->transform().position();
    EXPECT_NEAR(p.x, 6, 0.05f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->nextPosition(), p);

    tower->SetActive(true); // carves again, and static queries see it
    tw.StepFrames(1);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({6, 0, 0}, {-6, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    NavMeshHit hit;
    // The mask 1 << 3 admits only the corridor's area. The point lies 0.5 inside the tower's faces
    // at x = ±0.5, so a radius of 0.2 can't reach walkable floor.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0.5f}, hit, 0.2f, 1 << 3) == false);
    // True means the ray was blocked before reaching its end.
    EXPECT_TRUE(NavMesh::Raycast({6, 0, 0}, {-6, 0, 0}, hit, NavMesh::AllAreas));
}

// Tile rebuilds and re-plans share one budget of work a frame: with less than a tile's worth,
// a frame rebuilds one tile and re-plans nothing, or re-plans within the budget. A tower put
// up or taken down every frame keeps a tile marked the whole time, yet the re-plans get
// their turns, and once it is gone for good every walker is served.
TEST_F(NavigationComponentTest, CarvesAndReplansShareTheFrameBudget) {
    NavigationSystem& nav = tw.world().GetSystem<NavigationSystem>();
    constexpr int k_Budget = 60;
    nav.SetWorkPerFrame(k_Budget);
    // Allows far more tiles than one, so that the work budget, not this cap, is what holds a frame
    // to a single tile.
    nav.SetMaxTileRebuildsPerFrame(8);
    std::vector<NavMeshAgent*> walkers{agent};
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = CreateObject("Walker" + std::to_string(i));
        // Four columns at x -9 to -3 and three rows at z -3, 0 and 3 put all twelve in room A;
        // with the scene's own walker, thirteen need the corridor.
        o.transform().SetPosition({-9 + float(i % 4) * 2, 0, -3 + float(i / 4) * 3});
        walkers.push_back(&o.AddComponent<NavMeshAgent>());
    }
    for (NavMeshAgent* w : walkers)
        ASSERT_TRUE(w->SetDestination({6, 0, 0}));

    int replanFrames = 0, tileFrames = 0;
    // Steps one frame, checks how it split its budget, and adds to the two tallies. A frame
    // rebuilds at most one tile, so tileFrames counts frames as well as tiles.
    const auto frame = [&] {
        tw.StepFrames(1);
        const int tiles = nav.lastFrameTileRebuilds();
        const int replans = nav.agents().lastStepIterations();
        EXPECT_LE(tiles, 1) << "a tile costs more than the whole budget";
        EXPECT_TRUE(tiles == 0 || replans == 0) << "a tile's frame has nothing left to re-plan";
        EXPECT_LE(replans, k_Budget);
        tileFrames += tiles;
        replanFrames += replans > 0 ? 1 : 0;
    };
    for (int i = 0; i < 40; ++i) {
        // Even rounds take the tower down and odd ones put it up, so tiles keep being marked again
        // before the work runs dry.
        tower->SetActive(i % 2 == 1);
        frame();
        // Some work must be waiting after each round; an idle frame would say nothing about how
        // the budget is shared.
        ASSERT_GT(nav.mesh().pendingTileCount() + int(nav.agents().hasPendingPaths()), 0);
    }
    EXPECT_GT(tileFrames, 5);
    EXPECT_GT(replanFrames, 5) << "re-plans starved while tiles stayed marked";

    tower->SetActive(false);
    int frames = 0;
    // The limit of 400 turns a re-plan that never finishes into a failed test instead of an
    // endless loop.
    for (; frames < 400 && (nav.mesh().pendingTileCount() > 0 || nav.agents().hasPendingPaths());
         ++frames)
        frame();
    EXPECT_LT(frames, 400);
    for (NavMeshAgent* w : walkers) {
        EXPECT_FALSE(w->pathPending()) << w->sceneObject().name;
        EXPECT_EQ(w->pathStatus(), NavMeshPathStatus::PathComplete) << w->sceneObject().name;
    }
}

TEST_F(NavigationComponentTest, AgentThatDoesNotMoveItsObjectOnlySimulates) {
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    const Vector3 start = agent->transform().position();
    ASSERT_TRUE(agent->SetDestination({-6, 0, 4}));
    tw.StepSeconds(0.5f);
    EXPECT_EQ(agent->transform().position(), start);
    // At speed 4, half a second covers at most 2, so more than 1 shows that the simulated agent
    // has got well under way while its object stays still.
    EXPECT_GT(agent->nextPosition().z, start.z + 1);
    EXPECT_GT(agent->velocity().magnitude(), 1);

    // The object's owner drags it along: the simulation follows over the mesh.
    agent->SetNextPosition({-8, 0, 0});
    EXPECT_NEAR(agent->nextPosition().x, -8, 0.01f);
}

TEST_F(NavigationComponentTest, DisabledAgentRefusesAndSnapsWhenEnabledAgain) {
    // Announced before the call that logs it, SetSpeed(-2) near the end of this test.
    tw.ExpectError("[NAVIGATION] Walker: speed must be a finite number >= 0, got -2.000000");
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination({-6, 0, 4}));
    EXPECT_FALSE(agent->Warp({-6, 0, 4}));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());

    // Moved while disabled and 1.5 above the floor, so enabling has to find the mesh again from
    // the object's new place.
    agent->transform().SetPosition({-7, 1.5f, 1});
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0, 0.3f) << "snapped down onto the floor";

    // The tower still closes the corridor, yet the warp reaches room B: it needs mesh at the
    // target, not a path there.
    ASSERT_TRUE(agent->Warp({6, 0, 2}));
    EXPECT_NEAR(agent->transform().position().x, 6, 0.01f);

    agent->SetSpeed(-2);
    // The refused value leaves the speed at 4, as the scene set it.
    EXPECT_EQ(agent->speed(), 4);
    EXPECT_TRUE(tw.log().Contains("[NAVIGATION] Walker: speed must be a finite number >= 0"));
}

TEST(NavigationWithoutMesh, QueriesReportNothing) {
    TestWorld tw;
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    // With no mesh the ray counts as blocked, so a caller can't mistake missing ground for a clear
    // way.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit, NavMesh::AllAreas));

    SceneObject& lonely = CreateObject("Lonely");
    NavMeshAgent& agent = lonely.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
    tw.StepFrames(2);
    // An agent without a mesh must leave its object where it is, even as frames go by.
    EXPECT_EQ(lonely.transform().position(), Vector3::zero());
}

} // namespace
