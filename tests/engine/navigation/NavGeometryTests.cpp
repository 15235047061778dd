/*
 * Checks how triangles for the navigation mesh are collected: boxes and meshes are placed in the
 * world, and unusable input is left out and reported instead of spoiling the rest.
 */
#include "engine/navigation/NavGeometry.h"

#include "engine/navigation/NavMeshTypes.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

namespace {

TEST(NavGeometryTest, BoxGivesTwelveTrianglesWithinItsRotatedBounds) {
    NavGeometry g;
    // The second argument holds half extents. The quarter turn swaps 2 and 1, so x spans 1 ± 1 and
    // z spans 3 ± 2.
    ASSERT_TRUE(g.AddBox({1, 2, 3}, {2, 0.5f, 1}, Quaternion::Euler(0, 90, 0), 4));
    EXPECT_EQ(g.triangleCount(), 12);
    // Turned a quarter about up, the long side lies along Z.
    EXPECT_NEAR(g.boundsMin().x, 0, 1e-4f);
    EXPECT_NEAR(g.boundsMax().x, 2, 1e-4f);
    EXPECT_NEAR(g.boundsMin().z, 1, 1e-4f);
    EXPECT_NEAR(g.boundsMax().z, 5, 1e-4f);
    for (int area : g.areas())
        EXPECT_EQ(area, 4);
}

TEST(NavGeometryTest, BadInputIsSkippedAndCounted) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavGeometry g;
    // Area indices run from 0 to kMaxAreas - 1, so kMaxAreas itself is the first one refused.
    EXPECT_FALSE(g.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, NavAreas::kMaxAreas));
    EXPECT_FALSE(g.AddTriangle({nan, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0));
    EXPECT_FALSE(g.AddBox({0, 0, 0}, {1, nan, 1}, Quaternion::identity(), 0));

    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {nan, 0, 0}};
    // good, index out of range, negative index, non-finite corner, then a dangling pair
    const std::vector<int> indices = {0, 1, 2, 0, 1, 9, 0, -1, 2, 0, 1, 3, 0, 1};
    // AddMesh returns how many triangles it skipped; the dangling pair counts as one, making four.
    EXPECT_EQ(g.AddMesh(vertices, indices, 0), 4);
    EXPECT_EQ(g.triangleCount(), 1);
    EXPECT_EQ(g.AddMesh(vertices, {0, 1, 2}, -1), 1);
    EXPECT_EQ(g.triangleCount(), 1);
}

TEST(NavGeometryTest, MeshIsPlacedByItsMatrix) {
    NavGeometry g;
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), {2, 2, 2});
    EXPECT_EQ(g.AddMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, 0, m), 0);
    EXPECT_EQ(g.boundsMin(), Vector3(10, 0, 0));
    // Scale comes before translation: 1 * 2 + 10 = 12.
    EXPECT_EQ(g.boundsMax(), Vector3(12, 0, 2));
}

} // namespace
