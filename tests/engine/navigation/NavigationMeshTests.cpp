/*
 * Checks path finding, obstacle carving, nearest-point sampling and straight-line rays on a mesh
 * built from a small level with two rooms, a corridor and an island. Most tests share a fixture
 * that builds the mesh first. Obstacle changes are only queued, so those tests call UpdateTiles
 * before they expect a query to see them. The last test starts from an unbuilt mesh, to pin down
 * what queries and failed builds answer.
 */
#include "engine/navigation/NavigationMesh.h"

#include "tests/engine/navigation/NavTestLevel.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Engine;
using NavTest::kInRoomA;
using NavTest::kInRoomB;
using NavTest::kOnIsland;

namespace {

// GoogleTest makes a new fixture object for each test, so obstacles added by one test never reach
// another.
class NavigationMeshTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mesh.Build(NavTest::MakeLevel())); }

    // Drops the bool result, so callers must judge the path by its status. Read the corners only
    // once the status shows that a path was found, as they are empty otherwise.
    NavMeshPath PathAtoB() {
        NavMeshPath path;
        mesh.CalculatePath(kInRoomA, kInRoomB, NavAreas::kAllAreas, path);
        return path;
    }

    NavigationMesh mesh;
};

struct PathCase {
    const char* name;
    Vector3 from, to;
    int mask;
    NavMeshPathStatus status;
    float endMinX, endMaxX; // where along X the path must end
};

TEST_F(NavigationMeshTest, PathStatusCompletePartialInvalid) {
    // Masks hold one bit per area number, so this allows every area but the corridor.
    const int noCorridor = NavAreas::kAllAreas & ~(1 << NavTest::kCorridorArea);
    const PathCase cases[] = {
        {"room to room", kInRoomA, kInRoomB, NavAreas::kAllAreas, NavMeshPathStatus::PathComplete,
         5.9f, 6.1f},
        // The island is out of reach: the path ends at room B's edge facing it.
        {"to the island", kInRoomA, kOnIsland, NavAreas::kAllAreas, NavMeshPathStatus::PathPartial,
         9.2f, 10.0f},
        {"corridor masked out", kInRoomA, kInRoomB, noCorridor, NavMeshPathStatus::PathPartial,
         -2.6f, -1.9f},
        {"start off the mesh",
         {0, 0, 30},
         kInRoomB,
         NavAreas::kAllAreas,
         NavMeshPathStatus::PathInvalid,
         0,
         0},
        {"target off the mesh",
         kInRoomA,
         {100, 0, 100},
         NavAreas::kAllAreas,
         NavMeshPathStatus::PathInvalid,
         0,
         0},
        {"no area allowed", kInRoomA, kInRoomB, 0, NavMeshPathStatus::PathInvalid, 0, 0},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        const bool found = mesh.CalculatePath(c.from, c.to, c.mask, path);
        EXPECT_EQ(path.status, c.status);
        EXPECT_EQ(found, c.status != NavMeshPathStatus::PathInvalid);
        // Rows that expect PathInvalid leave here, so their 0, 0 end range is never read.
        if (!found) {
            EXPECT_TRUE(path.corners.empty());
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_NEAR(path.corners.front().x, c.from.x, 0.01f);
        EXPECT_GE(path.corners.back().x, c.endMinX);
        EXPECT_LE(path.corners.back().x, c.endMaxX);
        EXPECT_NEAR(path.corners.back().y, 0, 0.3f);
    }
}

// The table above checks only where along X the island path ends. This pins Z as well, so an end
// on the right edge but at the wrong spot along it fails.
TEST_F(NavigationMeshTest, PartialPathEndsAtTheReachablePointNearestTheTarget) {
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath(kInRoomA, kOnIsland, NavAreas::kAllAreas, path));
    EXPECT_NEAR(path.corners.back().z, 0, 0.3f);
}

TEST_F(NavigationMeshTest, CarvingClosesTheCorridorAndRemovingOpensIt) {
    ASSERT_EQ(PathAtoB().status, NavMeshPathStatus::PathComplete);
    const std::uint32_t before = mesh.version();

    const NavObstacleId block = mesh.AddObstacle(NavTest::CorridorBlock());
    ASSERT_TRUE(block.isValid());
    EXPECT_GT(mesh.pendingTileCount(), 0);
    EXPECT_EQ(PathAtoB().status, NavMeshPathStatus::PathComplete) << "carves wait for UpdateTiles";

    // Tiles can be rebuilt a few at a time.
    EXPECT_EQ(mesh.UpdateTiles(1), 1);
    // Ends only because each call lowers the pending count; a call that rebuilt nothing would hang
    // the test.
    while (mesh.pendingTileCount() > 0)
        mesh.UpdateTiles(1);
    EXPECT_NE(mesh.version(), before);
    NavMeshPath closed = PathAtoB();
    EXPECT_EQ(closed.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(closed.corners.back().x, -0.5f) << "stops on room A's side of the block";

    ASSERT_TRUE(mesh.RemoveObstacle(block));
    EXPECT_FALSE(mesh.RemoveObstacle(block)) << "a removed id names nothing";
    EXPECT_FALSE(mesh.UpdateObstacle(block, NavTest::CorridorBlock()));
    mesh.UpdateTiles();
    EXPECT_EQ(mesh.pendingTileCount(), 0);
    EXPECT_EQ(PathAtoB().status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(mesh.obstacleCount(), 0);
}

TEST_F(NavigationMeshTest, MovingAnObstacleUncarvesWhereItWas) {
    const NavObstacleId id = mesh.AddObstacle(NavTest::CorridorBlock());
    mesh.UpdateTiles();
    ASSERT_EQ(PathAtoB().status, NavMeshPathStatus::PathPartial);
    // The id stays the same while place and shape change. The tiles around both the old and the
    // new place need a rebuild: without the old ones the corridor would stay closed.
    ASSERT_TRUE(mesh.UpdateObstacle(id, NavObstacleShape::Cylinder({6, 0.5f, 4}, 0.5f, 1)));
    mesh.UpdateTiles();
    EXPECT_EQ(PathAtoB().status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavigationMeshTest, SamplePositionFindsTheNearestPointOrNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavMeshHit hit;
    ASSERT_TRUE(mesh.SamplePosition({-6, 1, 2}, hit, 2, NavAreas::kAllAreas));
    EXPECT_NEAR(hit.position.x, -6, 0.01f);
    EXPECT_NEAR(hit.position.z, 2, 0.01f);
    // The distance is measured in 3D from the query point, so here it is about 1, nearly all of it
    // height.
    EXPECT_NEAR(hit.distance, Vector3::Distance({-6, 1, 2}, hit.position), 1e-4f);
    EXPECT_EQ(hit.mask, 1 << NavAreas::kWalkable);

    ASSERT_TRUE(mesh.SamplePosition({0, 0, 0}, hit, 1, NavAreas::kAllAreas));
    EXPECT_EQ(hit.mask, 1 << NavTest::kCorridorArea);

    // Nothing within reach: Detour answers "success" with no polygon, which must read as none.
    EXPECT_FALSE(mesh.SamplePosition({-6, 20, 0}, hit, 2, NavAreas::kAllAreas));
    // The struct still holds the corridor answer from above, so a failed query must clear the
    // flag.
    EXPECT_FALSE(hit.hit);
    // x = 12 lies between room B and the island: the nearest mesh is more than 1 but no more than
    // 3 away, so only the wider reach finds it.
    EXPECT_FALSE(mesh.SamplePosition({12, 0, 0}, hit, 1, NavAreas::kAllAreas)) << "gap";
    EXPECT_TRUE(mesh.SamplePosition({12, 0, 0}, hit, 3, NavAreas::kAllAreas));
    EXPECT_TRUE(mesh.SamplePosition({50, 0, 0}, hit, Mathf::Infinity, NavAreas::kAllAreas));
    EXPECT_FALSE(mesh.SamplePosition({nan, 0, 0}, hit, 5, NavAreas::kAllAreas));
    EXPECT_FALSE(mesh.SamplePosition(kInRoomA, hit, -1, NavAreas::kAllAreas));
    EXPECT_FALSE(mesh.SamplePosition(kInRoomA, hit, 5, 1 << 7)) << "area not on the mesh";
}

TEST_F(NavigationMeshTest, ObstaclesCarveTheirShapeGrownByTheAgentRadius) {
    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    const Vector3 boxCenter{6, 0.5f, -2.5f};
    mesh.AddObstacle(NavObstacleShape::Cylinder({6, 0.5f, 2.5f}, 1, 1));
    mesh.AddObstacle(NavObstacleShape::Box(boxCenter, {1.5f, 0.5f, 0.2f}, turn));
    mesh.UpdateTiles();

    NavMeshHit hit;
    ASSERT_TRUE(mesh.SamplePosition({6, 0, 2.5f}, hit, 5, NavAreas::kAllAreas));
    EXPECT_GE(hit.distance, 1.4f) << "cylinder radius plus agent radius";
    // Along the box's long axis the point is carved; across its thin side it is not.
    const Vector3 along = boxCenter + turn * Vector3{1.0f, -0.5f, 0};
    // The offsets are in the box's own axes and then turned with it. The -0.5 brings the centre
    // height of 0.5 down to the ground, and 0.9 across becomes about 0.64 along both X and Z.
    const Vector3 across = boxCenter + turn * Vector3{0, -0.5f, 0.9f};
    ASSERT_TRUE(mesh.SamplePosition(along, hit, 5, NavAreas::kAllAreas));
    EXPECT_GT(hit.distance, 0.5f);
    ASSERT_TRUE(mesh.SamplePosition(across, hit, 5, NavAreas::kAllAreas));
    // Height is zeroed on both sides, as the mesh surface may lie a little off y = 0 and only the
    // ground position matters here.
    EXPECT_LT(Vector3::Distance({hit.position.x, 0, hit.position.z}, {across.x, 0, across.z}),
              0.05f);
}

TEST_F(NavigationMeshTest, RaycastStopsAtEdgesAndPassesOpenGround) {
    NavMeshHit hit;
    // Raycast returns true when something blocks the ray, so false is the clear result and the hit
    // then holds the ray's end point.
    EXPECT_FALSE(mesh.Raycast(kInRoomA, kInRoomB, hit, NavAreas::kAllAreas))
        << "straight through the corridor";
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, kInRoomB.x, 0.01f);

    EXPECT_TRUE(mesh.Raycast(kInRoomA, {-6, 0, 20}, hit, NavAreas::kAllAreas));
    EXPECT_NEAR(hit.position.z, 4.5f, 0.15f) << "room edge less the agent radius";
    EXPECT_NEAR(hit.normal.z, -1, 0.01f);
    EXPECT_NEAR(hit.distance, hit.position.z, 0.15f);

    const int noCorridor = NavAreas::kAllAreas & ~(1 << NavTest::kCorridorArea);
    EXPECT_TRUE(mesh.Raycast(kInRoomA, kInRoomB, hit, noCorridor));
    // A masked area acts as a wall: the ray stops where the corridor would begin, near x = -2.
    EXPECT_NEAR(hit.position.x, -2, 0.15f);

    EXPECT_TRUE(mesh.Raycast({0, 0, 30}, kInRoomA, hit, NavAreas::kAllAreas)) << "off the mesh";
    EXPECT_EQ(hit.distance, 0);
}

TEST(NavigationMeshBuildTest, BadInputLeavesNoMesh) {
    NavigationMesh mesh;
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, hit, 10, NavAreas::kAllAreas));
    EXPECT_FALSE(mesh.CalculatePath({0, 0, 0}, {1, 0, 0}, NavAreas::kAllAreas, path));
    // With no mesh the ray reads as blocked, so a caller can't take it for open ground.
    EXPECT_TRUE(mesh.Raycast({0, 0, 0}, {1, 0, 0}, hit, NavAreas::kAllAreas));

    EXPECT_FALSE(mesh.Build(NavGeometry{}));
    NavMeshBuildSettings bad;
    bad.cellSize = 0;
    EXPECT_FALSE(mesh.Build(NavTest::MakeLevel(), bad));
    EXPECT_FALSE(mesh.isBuilt());

    // Obstacles added before the build are carved by it.
    mesh.AddObstacle(NavTest::CorridorBlock());
    ASSERT_TRUE(mesh.Build(NavTest::MakeLevel()));
    ASSERT_TRUE(mesh.CalculatePath(kInRoomA, kInRoomB, NavAreas::kAllAreas, path));
    // Partial straight after Build, with no UpdateTiles call in between.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

    EXPECT_FALSE(mesh.AddObstacle(NavObstacleShape::Cylinder(
                                      {std::numeric_limits<float>::infinity(), 0, 0}, 1, 1))
                     .isValid());
}

} // namespace
