/*
 * Runs the agent simulation directly on a navigation mesh, without scene objects, and checks what
 * agents report after fixed time steps. A test adds agents, gives them destinations, steps the
 * simulation and reads back their state; obstacles change the mesh in between, and the next step
 * makes the agents react. The mesh must be built before agents are added, and an obstacle change
 * must be followed by a tile update before the step that should notice it. Expected numbers follow
 * from the two rooms, corridor and island of the shared test level.
 */
#include "engine/navigation/NavAgentSimulation.h"

#include "engine/navigation/NavigationMesh.h"
#include "tests/engine/navigation/NavTestLevel.h"

#include <gtest/gtest.h>

using namespace Engine;
using NavTest::kInRoomA;
using NavTest::kInRoomB;
using NavTest::kOnIsland;

namespace {

// A power of two is exact in binary, so 64 steps add up to exactly one second.
constexpr float kDt = 1.0f / 64.0f;

// Gives each test its own freshly built level and an empty simulation on top of it, so agents and
// obstacles don't carry over.
class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mesh.Build(NavTest::MakeLevel())); }

    // Dereferences without a check, so the id must be alive; GetState returns null for a removed
    // agent.
    const NavAgentState& State(NavAgentId id) { return *agents.GetState(id); }

    // Steps until the agent has no path left or `maxSteps` ran out; returns the steps taken.
    int WalkUntilArrived(NavAgentId id, int maxSteps = 2000) {
        int steps = 0;
        // Only a complete path ends this loop early. A partial path is kept at its end, so waiting
        // on one would use up maxSteps.
        while (steps < maxSteps && (State(id).hasPath || State(id).pathPending)) {
            agents.Step(kDt);
            ++steps;
        }
        return steps;
    }

    // Adding the obstacle comes first, since UpdateTiles is what brings the change into the mesh
    // that agents walk on.
    void CarveAndRebuild(const NavObstacleShape& shape) {
        mesh.AddObstacle(shape);
        mesh.UpdateTiles();
    }

    // Must be declared before agents, which is constructed from it; members are destroyed in
    // reverse order, so the mesh also outlives the simulation.
    NavigationMesh mesh;
    NavAgentSimulation agents{mesh};
};

TEST_F(NavAgentTest, WalksAroundAnObstacleToItsDestination) {
    // A wall across room B, open at both ends: the agent must go round it.
    CarveAndRebuild(NavObstacleShape::Box({6, 0.5f, 0}, {0.25f, 0.5f, 3}));
    // The wall covers x 5.75 to 6.25 and z -3 to 3. The straight way is 5 long, but passing a wall
    // end takes two legs of 3.75 plus 0.5 along it, about 8 in all.
    const Vector3 start{3.5f, 0, 0}, goal{8.5f, 0, 0};
    NavAgentParams params;
    params.speed = 3;
    const NavAgentId id = agents.AddAgent(start, 90, params);
    ASSERT_TRUE(State(id).isOnNavMesh);
    ASSERT_TRUE(agents.SetDestination(id, goal));
    EXPECT_EQ(State(id).pathStatus, NavMeshPathStatus::PathComplete);
    EXPECT_GT(State(id).remainingDistance, 6.0f) << "the detour is longer than the gap";

    float widest = 0, lastRemaining = State(id).remainingDistance;
    for (int i = 0; i < 1000 && State(id).hasPath; ++i) {
        agents.Step(kDt);
        const NavAgentState& s = State(id);
        widest = std::max(widest, std::fabs(s.position.z));
        // Repeats the wall's footprint from the box above; change both together.
        EXPECT_FALSE(std::fabs(s.position.x - 6) < 0.25f && std::fabs(s.position.z) < 3)
            << "inside the wall at step " << i;
        EXPECT_LE(s.velocity.magnitude(), params.speed + 1e-3f);
        // The tolerance absorbs rounding only: on an unchanged mesh the remaining distance must
        // not grow from step to step.
        EXPECT_LE(s.remainingDistance, lastRemaining + 1e-3f);
        lastRemaining = s.remainingDistance;
    }
    EXPECT_FALSE(State(id).hasPath);
    EXPECT_GT(widest, 3.0f);
    EXPECT_NEAR(State(id).position.x, goal.x, 0.05f);
    EXPECT_NEAR(State(id).position.z, goal.z, 0.05f);
    EXPECT_EQ(State(id).velocity, Vector3::zero());
    EXPECT_EQ(State(id).remainingDistance, 0);
}

TEST_F(NavAgentTest, TurnsNoFasterThanItsAngularSpeed) {
    NavAgentParams params;
    params.angularSpeed = 90;
    const NavAgentId id = agents.AddAgent(kInRoomA, 0, params);
    ASSERT_TRUE(agents.SetDestination(id, kInRoomA + Vector3{3, 0, 0})); // due +X: heading 90
    // One long step makes the limit visible: 90 degrees a second for 0.5 s turns the agent 45
    // degrees, half of what it needs. The 64 short steps below add a further second, enough for
    // the rest.
    agents.Step(0.5f);
    EXPECT_NEAR(State(id).heading, 45, 0.5f);
    for (int i = 0; i < 64; ++i)
        agents.Step(kDt);
    EXPECT_NEAR(State(id).heading, 90, 0.5f);
    const Vector3 facing = State(id).rotation() * Vector3::forward();
    EXPECT_NEAR(facing.x, 1, 1e-3f);
}

TEST_F(NavAgentTest, StoppingDistanceHaltsEarlyAndKeepsThePath) {
    NavAgentParams params;
    // The path is 6 long. The agent should come to rest with between 1 and 2 of it left, which
    // rules out both stopping too late and halting far too early.
    params.stoppingDistance = 2;
    const NavAgentId id = agents.AddAgent({-9, 0, 0}, 0, params);
    ASSERT_TRUE(agents.SetDestination(id, {-3, 0, 0}));
    for (int i = 0; i < 600; ++i)
        agents.Step(kDt);
    const NavAgentState& s = State(id);
    EXPECT_TRUE(s.hasPath);
    EXPECT_EQ(s.velocity.magnitude(), 0);
    EXPECT_LE(s.remainingDistance, 2.0f);
    EXPECT_GT(s.remainingDistance, 1.0f);
}

TEST_F(NavAgentTest, PartialPathWalksToTheNearestReachablePoint) {
    const NavAgentId id = agents.AddAgent(kInRoomB, 0, {});
    ASSERT_TRUE(agents.SetDestination(id, kOnIsland)) << "partial paths are accepted";
    EXPECT_EQ(State(id).pathStatus, NavMeshPathStatus::PathPartial);
    // Room B's floor ends at x = 10, and the walkable edge lies about half a unit inside it. The
    // island starts at x = 14, so this is as near as the agent gets.
    EXPECT_NEAR(State(id).pathEndPosition.x, 9.5f, 0.3f);
    for (int i = 0; i < 300; ++i)
        agents.Step(kDt);
    EXPECT_TRUE(State(id).hasPath) << "waits at the end for a way through";
    EXPECT_EQ(State(id).velocity, Vector3::zero());
    EXPECT_NEAR(State(id).remainingDistance, 0, 0.01f);
    EXPECT_NEAR(State(id).position.x, State(id).pathEndPosition.x, 0.05f);

    // A complete path is dropped on arrival; its status stays readable.
    ASSERT_TRUE(agents.SetDestination(id, kInRoomB));
    WalkUntilArrived(id);
    EXPECT_FALSE(State(id).hasPath);
    EXPECT_EQ(State(id).pathStatus, NavMeshPathStatus::PathComplete);
}

TEST_F(NavAgentTest, OffTheMeshNothingIsAccepted) {
    const NavAgentId lost = agents.AddAgent({0, 0, 40}, 0, {});
    EXPECT_FALSE(State(lost).isOnNavMesh);
    EXPECT_FALSE(agents.SetDestination(lost, kInRoomA));
    agents.Step(kDt);
    EXPECT_EQ(State(lost).position, Vector3(0, 0, 40));

    const NavAgentId id = agents.AddAgent(kInRoomA, 0, {});
    ASSERT_TRUE(agents.SetDestination(id, kInRoomB));
    // A refused request must leave the agent as it was, so the path and destination set just
    // before are checked afterwards.
    EXPECT_FALSE(agents.SetDestination(id, {100, 0, 100})) << "no mesh near the target";
    EXPECT_TRUE(State(id).hasPath) << "the old path stays";
    EXPECT_NEAR(State(id).destination.x, kInRoomB.x, 1e-4f);
}

TEST_F(NavAgentTest, StopResetWarpAndNextPosition) {
    const NavAgentId id = agents.AddAgent(kInRoomA, 0, {});
    ASSERT_TRUE(agents.SetDestination(id, kInRoomB));
    for (int i = 0; i < 30; ++i)
        agents.Step(kDt);
    // Makes sure the agent is really moving; otherwise the braking check below would pass without
    // testing anything.
    ASSERT_GT(State(id).velocity.magnitude(), 1);

    agents.SetStopped(id, true);
    for (int i = 0; i < 64; ++i)
        agents.Step(kDt);
    EXPECT_EQ(State(id).velocity.magnitude(), 0) << "brakes to a halt";
    const Vector3 stoppedAt = State(id).position;
    agents.Step(kDt);
    // Compared exactly: once at rest, a stopped agent must not creep, although it still holds its
    // path.
    EXPECT_EQ(State(id).position, stoppedAt);
    EXPECT_TRUE(State(id).hasPath);
    agents.SetStopped(id, false);
    agents.Step(kDt);
    EXPECT_GT(State(id).position.x, stoppedAt.x);

    // Warp keeps the destination and plans again from the new place.
    ASSERT_TRUE(agents.Warp(id, {6, 0, 4}));
    // From (6, 0, 4) the kept destination (6, 0, 0) is 4 away in a straight line within room B,
    // hence the remaining distance below.
    EXPECT_NEAR(State(id).position.z, 4, 0.01f);
    EXPECT_EQ(State(id).velocity, Vector3::zero());
    EXPECT_TRUE(State(id).hasPath);
    EXPECT_NEAR(State(id).remainingDistance, 4, 0.1f);
    EXPECT_FALSE(agents.Warp(id, {0, 0, 40})) << "nowhere to stand";
    EXPECT_NEAR(State(id).position.z, 4, 0.01f);

    agents.ResetPath(id);
    EXPECT_FALSE(State(id).hasPath);
    EXPECT_FALSE(State(id).pathPending);

    // Dragged by its object, the simulated position slides along walls but never leaves.
    agents.SetNextPosition(id, {6, 0, 20});
    // The floor ends at z = 5 and the walkable edge about half a unit before it, so the pull
    // towards z = 20 ends near 4.5 while x stays put.
    EXPECT_NEAR(State(id).position.z, 4.5f, 0.15f);
    EXPECT_NEAR(State(id).position.x, 6, 0.01f);
}

TEST_F(NavAgentTest, RemovedIdsNameNothing) {
    const NavAgentId first = agents.AddAgent(kInRoomA, 0, {});
    agents.RemoveAgent(first);
    const NavAgentId second = agents.AddAgent(kInRoomB, 0, {});
    // The slot is reused, but the id as a whole differs. That is how a stale id can be told from
    // the new agent living in the same slot.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second, first);
    EXPECT_EQ(agents.GetState(first), nullptr);
    EXPECT_FALSE(agents.SetDestination(first, kInRoomA));
    // Removing through the stale id must do nothing; acting on the index alone would delete the
    // second agent.
    agents.RemoveAgent(first);
    EXPECT_TRUE(agents.IsAlive(second));
    EXPECT_EQ(agents.agentCount(), 1);

    NavAgentParams bad;
    bad.speed = -1;
    EXPECT_FALSE(agents.SetParams(second, bad));
    // Rejected parameters leave the earlier ones in force, here the defaults the agent was added
    // with.
    EXPECT_EQ(agents.GetParams(second)->speed, NavAgentParams{}.speed);
}

// Many agents cross the corridor; it is carved shut, then opened again. Re-plans are sliced
// under the iteration budget, agents keep walking meanwhile, and every status follows.
TEST_F(NavAgentTest, CarvingReplansEveryAgentUnderTheBudget) {
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 40; ++i) {
        // The agents form a diagonal through room A, from (-9, -4) to (-3.15, 3.8), so all of them
        // need the corridor to reach room B.
        const NavAgentId id = agents.AddAgent({-9.0f + 0.15f * i, 0, -4.0f + 0.2f * i}, 0, {});
        ASSERT_TRUE(agents.SetDestination(id, kInRoomB));
        ids.push_back(id);
    }
    agents.SetReplanIterationsPerStep(40);
    agents.Step(kDt);

    const NavObstacleId block = mesh.AddObstacle(NavTest::CorridorBlock());
    mesh.UpdateTiles();
    const Vector3 before = State(ids.back()).position;
    agents.Step(kDt);
    EXPECT_GT(agents.pendingPathCount(), 0);
    EXPECT_LE(agents.lastStepIterations(), 40);
    EXPECT_TRUE(State(ids.back()).pathPending);
    EXPECT_NE(State(ids.back()).position, before) << "walks on while pending";

    // Starts at 1 because the step just above already did a share of the re-planning.
    int steps = 1, lastPending = agents.pendingPathCount();
    while (agents.pendingPathCount() > 0 && steps < 500) {
        agents.Step(kDt);
        EXPECT_LE(agents.pendingPathCount(), lastPending);
        lastPending = agents.pendingPathCount();
        ++steps;
    }
    EXPECT_GT(steps, 2) << "the work was spread over frames";
    for (NavAgentId id : ids) {
        EXPECT_FALSE(State(id).pathPending);
        EXPECT_EQ(State(id).pathStatus, NavMeshPathStatus::PathPartial);
        // The block's near face is at x = -0.5, so partial paths must end on room A's side of it.
        EXPECT_LT(State(id).pathEndPosition.x, -0.5f);
    }

    mesh.RemoveObstacle(block);
    mesh.UpdateTiles();
    agents.Step(kDt);
    EXPECT_GT(agents.pendingPathCount(), 0) << "waiting agents re-plan too";
    for (int i = 0; i < 500 && agents.pendingPathCount() > 0; ++i)
        agents.Step(kDt);
    for (NavAgentId id : ids) {
        EXPECT_EQ(State(id).pathStatus, NavMeshPathStatus::PathComplete);
        EXPECT_NEAR(State(id).pathEndPosition.x, kInRoomB.x, 0.01f);
    }
}

TEST_F(NavAgentTest, AgentUnderANewObstacleIsPushedToItsEdge) {
    const NavAgentId id = agents.AddAgent({6, 0, 0}, 0, {});
    CarveAndRebuild(NavObstacleShape::Cylinder({6, 0.5f, 0}, 1, 1));
    agents.Step(kDt);
    const Vector3 p = State(id).position;
    EXPECT_TRUE(State(id).isOnNavMesh);
    // The cylinder's radius of 1 plus the margin of about half a unit puts the new edge near 1.5
    // from the centre; 1.4 leaves some slack.
    EXPECT_GE(Vector3::Distance({p.x, 0, p.z}, {6, 0, 0}), 1.4f);
}

TEST_F(NavAgentTest, SameInputsSameOutcome) {
    // Builds its own mesh and simulation, so the second run can't inherit anything from the first.
    auto run = [](std::vector<Vector3>& out) {
        NavigationMesh m;
        m.Build(NavTest::MakeLevel());
        NavAgentSimulation sim(m);
        std::vector<NavAgentId> ids;
        for (int i = 0; i < 8; ++i) {
            ids.push_back(sim.AddAgent({-9.0f + i, 0, -3.0f + 0.7f * i}, 0, {}));
            sim.SetDestination(ids.back(), {9.0f - i, 0, 3.0f - 0.5f * i});
        }
        for (int i = 0; i < 120; ++i) {
            // Closing the corridor midway brings carving and re-planning into the comparison too.
            // The comma keeps both calls under the if.
            if (i == 30)
                m.AddObstacle(NavTest::CorridorBlock()), m.UpdateTiles();
            sim.Step(kDt);
        }
        for (NavAgentId id : ids)
            out.push_back(sim.GetState(id)->position);
    };
    std::vector<Vector3> a, b;
    run(a);
    run(b);
    // Exact equality is intended: a tolerance would hide small differences that grow over a longer
    // run.
    EXPECT_EQ(a, b);
}

} // namespace
