/*
 * Checks the built-in shapes, meshes made from a caller's arrays, and the world bounds a renderer
 * derives from mesh and transform. The shapes share one loop over a table, so another shape needs
 * only a row with its size and whether it is closed. Arrays are checked on creation: bad ones give
 * a null mesh and a logged error, which the test announces beforehand with ExpectError.
 */
#include "RenderTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <functional>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct PrimitiveCase {
    const char* name;
    // Called inside the test loop, so no mesh is built while the table itself is initialised.
    std::function<std::shared_ptr<const Mesh>()> make;
    Vector3 size;
    // Chooses the outward direction for the winding check: from the origin for a solid, the vertex
    // normal for a flat shape.
    bool closed;
};

const PrimitiveCase k_Primitives[] = {
    {"Box", [] { return Mesh::Box(); }, {1, 1, 1}, true},
    {"Sphere", [] { return Mesh::Sphere(); }, {1, 1, 1}, true},
    {"SphereCoarse", [] { return Mesh::Sphere(4); }, {1, 1, 1}, true},
    {"Capsule", [] { return Mesh::Capsule(); }, {1, 2, 1}, true},
    {"Cylinder", [] { return Mesh::Cylinder(); }, {1, 2, 1}, true},
    {"Cone", [] { return Mesh::Cone(); }, {1, 1, 1}, true},
    {"Plane", [] { return Mesh::Plane(); }, {10, 0, 10}, false},
    {"Quad", [] { return Mesh::Quad(); }, {1, 1, 0}, false},
};

} // namespace

// Bounds, unit normals and the winding rule of Mesh.h: every triangle faces out of the solid
// (the primitives are convex and centred on the origin), or along the flat shape's normal.
TEST(Mesh, PrimitiveBoundsNormalsAndOutwardWinding) {
    for (const PrimitiveCase& c : k_Primitives) {
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        ASSERT_NE(mesh, nullptr);
        ExpectNear(mesh->bounds().center, {0, 0, 0});
        ExpectNear(mesh->bounds().size(), c.size);
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_GT(mesh->triangleCount(), 0u);
        for (Vector3 n : mesh->normals())
            EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
        const auto& v = mesh->vertices();
        const auto& idx = mesh->indices();
        // Counted rather than checked one by one, so a badly wound shape reports one failure
        // instead of hundreds.
        int wrong = 0;
        for (size_t t = 0; t < idx.size(); t += 3) {
            Vector3 a = v[idx[t]], b = v[idx[t + 1]], cc = v[idx[t + 2]];
            Vector3 facing = Vector3::Cross(b - a, cc - a);
            // In a convex solid around the origin the triangle's midpoint points outward. A flat
            // shape passes through the origin, so its midpoints lie in its own plane and the dot
            // product would be 0.
            Vector3 outward = c.closed ? (a + b + cc) / 3 : mesh->normals()[idx[t]];
            // Written as a negated comparison so that a NaN counts as wrong, as does a triangle
            // without area, whose cross product is zero.
            if (!(Vector3::Dot(facing, outward) > 0))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(Mesh::Box(), Mesh::Box()) << "primitives are shared, not rebuilt";
    // This compares pointers: both calls must end at the same shared mesh.
    EXPECT_EQ(Mesh::Sphere(1000), Mesh::Sphere(128)) << "segment counts are clamped";
}

TEST(Mesh, CustomMeshesAreCheckedAndGetNormals) {
    TestWorld tw;
    tw.ExpectError("[RENDER] Mesh NaN: a vertex is not a finite number");
    tw.ExpectError("[RENDER] Mesh Past: index 3 is past its 3 vertices");
    tw.ExpectError("[RENDER] Mesh Short: 2 indices are not whole triangles");
    std::vector<Vector3> tri = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    auto mesh = Mesh::FromArrays("Tri", tri, {0, 1, 2});
    ASSERT_NE(mesh, nullptr);
    // The edges are {0, 1, 0} and {1, 0, 0}; their cross product is {0, 0, -1}.
    ExpectNear(mesh->normals()[0], {0, 0, -1}); // clockwise seen from -Z faces -Z
    ExpectNear(mesh->bounds().min(), {0, 0, 0});
    ExpectNear(mesh->bounds().max(), {1, 1, 0});

    EXPECT_EQ(Mesh::FromArrays("Short", tri, {0, 1}), nullptr);
    EXPECT_TRUE(tw.log().Contains("[RENDER] Mesh Short: 2 indices are not whole triangles"));
    EXPECT_EQ(Mesh::FromArrays("Past", tri, {0, 1, 3}), nullptr);
    EXPECT_TRUE(tw.log().Contains("[RENDER] Mesh Past: index 3 is past its 3 vertices"));
    EXPECT_EQ(Mesh::FromArrays("NaN", {{0, 0, std::nanf("")}, {}, {}}, {0, 1, 2}), nullptr);
    EXPECT_TRUE(tw.log().Contains("[RENDER] Mesh NaN: a vertex is not a finite number"));
    // No vertices is valid input, unlike the bad arrays above: the result is a mesh with bounds of
    // size zero.
    auto empty = Mesh::FromArrays("Empty", {}, {});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->bounds().size(), Vector3::zero());
}

TEST(Mesh, RendererBoundsComeFromTheMeshAndTheTransform) {
    TestWorld tw;
    SceneObject& parent = CreateObject("Parent");
    parent.transform().SetPosition({5, 0, 0});
    SceneObject& o = CreateObject("Log", &parent.transform());
    o.transform().SetLocalScale({2, 1, 1});
    o.transform().SetLocalEulerAngles({0, 90, 0}); // the long side now runs along Z
    auto& r = o.AddComponent<MeshRenderer>(Mesh::Box());
    ExpectNear(r.bounds().center, {5, 0, 0});
    ExpectNear(r.bounds().size(), {1, 1, 2});

    o.transform().SetLocalEulerAngles({0, 45, 0});
    // Turned by 45 degrees, a 2 x 1 footprint spans 2 * 0.707 + 1 * 0.707, about 2.12, on both X
    // and Z.
    float diagonal = (2 + 1) * std::sqrt(0.5f);
    ExpectNear(r.bounds().size(), {diagonal, 1, diagonal});

    // Without a mesh the bounds shrink to a point at the object's world position, here the
    // parent's {5, 0, 0}.
    r.SetMesh(nullptr);
    EXPECT_EQ(r.bounds(), Bounds(o.transform().position(), Vector3::zero()));
}
