// Ray and shape casts and overlaps against hand-placed geometry.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <array>

using namespace PhysicsTest;

namespace {

/// Three unit boxes in a row along +Z at z = 5, 10, 15 (slots 0..2), a trigger sphere at
/// z = 7 (slot 3), and a box on layer 8 at z = 12 (slot 4).
struct Row : TestWorld {
    ColliderId near_ = Box({0, 0, 5}, {1, 1, 1});
    ColliderId mid = Box({0, 0, 10}, {1, 1, 1});
    ColliderId far_ = Box({0, 0, 15}, {1, 1, 1});
    ColliderId trigger = Sphere({0, 0, 7}, 0.5f, true);
    ColliderId layered = Box({0, 0, 12}, {1, 1, 1}, false, 8);
};

} // namespace

TEST(Raycast, NearestHitWithPointNormalAndDistance) {
    Row r;
    PhysicsHit hit;
    ASSERT_TRUE(r.world.Raycast({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, hit));
    EXPECT_EQ(hit.collider, r.near_);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    // Too short, pointing away, or from beyond everything: nothing.
    EXPECT_FALSE(r.world.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, hit));
    EXPECT_FALSE(r.world.Raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
    EXPECT_FALSE(r.world.Raycast({0, 0, 100}, {0, 0, 1}, Mathf::Infinity, hit));
    // A ray that starts inside a collider does not see it.
    ASSERT_TRUE(r.world.Raycast({0, 0, 5}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, r.trigger);
    // Refused input.
    EXPECT_FALSE(r.world.Raycast({0, NAN, 0}, {0, 0, 1}, 100, hit));
    EXPECT_FALSE(r.world.Raycast({0, 0, 0}, {0, 0, 0}, 100, hit));
}

TEST(Raycast, AllHitsSortedMaskedAndTruncated) {
    Row r;
    std::array<PhysicsHit, 8> hits;
    struct Case {
        int32_t mask;
        QueryTriggerInteraction triggers;
        size_t capacity;
        std::vector<float> distances;
    } cases[] = {
        {k_AllLayers, QueryTriggerInteraction::UseGlobal, 8, {4.5f, 6.5f, 9.5f, 11.5f, 14.5f}},
        {k_AllLayers, QueryTriggerInteraction::Ignore, 8, {4.5f, 9.5f, 11.5f, 14.5f}},
        {~(1 << 8), QueryTriggerInteraction::Ignore, 8, {4.5f, 9.5f, 14.5f}},
        {1 << 8, QueryTriggerInteraction::Collide, 8, {11.5f}},
        {k_AllLayers, QueryTriggerInteraction::UseGlobal, 2, {4.5f, 6.5f}},
        {k_AllLayers, QueryTriggerInteraction::UseGlobal, 0, {}},
    };
    for (const Case& c : cases) {
        QueryFilter f;
        f.layerMask = c.mask;
        f.triggers = c.triggers;
        int n = r.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 1000, {hits.data(), c.capacity}, f);
        ASSERT_EQ(size_t(n), c.distances.size());
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-3f);
    }
    r.world.SetQueriesHitTriggers(false);
    EXPECT_EQ(r.world.RaycastAll({0, 0, 0}, {0, 0, 1}, 1000, hits), 4);
}

TEST(SphereCast, ReportsInitialOverlapsAtDistanceZeroThenSweptHits) {
    Row r;
    std::array<PhysicsHit, 8> hits;
    // Starting at z = 5.9 with radius 0.5 the sphere overlaps the near box (face at 5.5).
    QueryFilter solid;
    solid.triggers = QueryTriggerInteraction::Ignore;
    int n = r.world.SphereCastAll({0, 0, 5.9f}, 0.5f, {0, 0, 1}, 20, hits, solid);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(hits[0].collider, r.near_);
    EXPECT_EQ(hits[0].distance, 0.0f);
    ExpectNear(hits[0].normal, {0, 0, -1});
    ExpectNear(hits[0].point, {0, 0, 5.5f});
    EXPECT_EQ(hits[1].collider, r.mid);
    EXPECT_NEAR(hits[1].distance, 9.5f - 5.9f - 0.5f, 2e-3f);
    ExpectNear(hits[1].point, {0, 0, 9.5f}, 2e-3f);
    ExpectNear(hits[1].normal, {0, 0, -1}, 2e-3f);
    EXPECT_EQ(hits[2].collider, r.layered);
    EXPECT_EQ(hits[3].collider, r.far_);
    // A cast that does not move still finds what it overlaps.
    PhysicsHit hit;
    ASSERT_TRUE(r.world.SphereCast({0, 0.9f, 10}, 0.5f, {0, 0, 1}, 0, hit, solid));
    EXPECT_EQ(hit.collider, r.mid);
    EXPECT_EQ(hit.distance, 0.0f);
    // Off to the side by more than the radius: a miss; within it: a graze.
    EXPECT_FALSE(r.world.SphereCast({1.1f, 0, 0}, 0.5f, {0, 0, 1}, 20, hit, solid));
    ASSERT_TRUE(r.world.SphereCast({0.9f, 0, 0}, 0.5f, {0, 0, 1}, 20, hit, solid));
    EXPECT_EQ(hit.collider, r.near_);
}

TEST(CapsuleCast, SweepsTheWholeCapsule) {
    TestWorld w;
    ColliderId wall = w.Box({0, 3, 5}, {4, 1, 1}); // only the capsule's top end reaches it
    PhysicsHit hit;
    ASSERT_TRUE(w.world.CapsuleCast({0, 0, 0}, {0, 3, 0}, 0.5f, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 4.0f, 2e-3f);
    EXPECT_FALSE(w.world.CapsuleCast({0, 0, 0}, {0, 1, 0}, 0.5f, {0, 0, 1}, 10, hit));
}

TEST(Overlap, SphereBoxAndCapsuleAgainstHandPlacedColliders) {
    TestWorld w;
    ColliderId a = w.Sphere({0, 0, 0}, 1);      // slot 0
    ColliderId b = w.Box({3, 0, 0}, {1, 1, 1}); // slot 1, faces at x = 2.5 .. 3.5
    ColliderId c = w.Sphere({0, 0, 3}, 1, true);
    std::array<ColliderId, 8> out;
    EXPECT_EQ(w.world.OverlapSphere({1.45f, 0, 0}, 1.0f, out), 1); // reaches 2.45
    EXPECT_EQ(out[0], a);
    ASSERT_EQ(w.world.OverlapSphere({1.55f, 0, 0}, 1.0f, out), 2); // reaches 2.55
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(out[1], b);
    // Thin boxes: along Z they reach a and c; turned 45 degrees about Y, their long axis runs
    // either through a or through b and c.
    EXPECT_EQ(w.world.OverlapBox({0, 0, 1.5f}, {2, 0.1f, 0.6f}, {}, out), 2);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(out[1], c);
    const Quaternion yaw = Quaternion::Euler(0, 45, 0), back = Quaternion::Euler(0, -45, 0);
    const Vector3 mid{1.5f, 0, 1.5f};
    EXPECT_EQ(w.world.OverlapBox(mid, {0.2f, 0.2f, 0.2f}, yaw, out), 0);
    EXPECT_EQ(w.world.OverlapBox(mid, {0.1f, 0.1f, 2.2f}, yaw, out), 1);
    EXPECT_EQ(out[0], a);
    EXPECT_EQ(w.world.OverlapBox(mid, {2.2f, 0.1f, 0.1f}, yaw, out), 2);
    ASSERT_EQ(w.world.OverlapBox(mid, {0.1f, 0.1f, 2.2f}, back, out), 2);
    EXPECT_EQ(out[0], b);
    EXPECT_EQ(out[1], c);
    // A capsule 2 above a and b: its radius decides (a's top is 1 below it, b's 1.5).
    QueryFilter solid;
    solid.triggers = QueryTriggerInteraction::Ignore;
    EXPECT_EQ(w.world.OverlapCapsule({0, 2, 0}, {3, 2, 0}, 0.95f, out, solid), 0);
    EXPECT_EQ(w.world.OverlapCapsule({0, 2, 0}, {3, 2, 0}, 1.05f, out, solid), 1);
    EXPECT_EQ(w.world.OverlapCapsule({0, 2, 0}, {3, 2, 0}, 1.55f, out, solid), 2);
}

TEST(Overlap, FullBufferKeepsTheEarliestCreated) {
    TestWorld w;
    std::vector<ColliderId> ids;
    for (int i = 0; i < 70; ++i)
        ids.push_back(w.Sphere({float(i % 7) * 0.1f, float(i / 7) * 0.1f, 0}, 0.3f));
    // Free a few early slots and refill them: creation order, not slot order, decides.
    for (int i : {5, 3, 0}) {
        w.world.DestroyCollider(ids[i]);
        ids.erase(ids.begin() + i);
    }
    for (int i = 0; i < 3; ++i)
        ids.push_back(w.Sphere({0, 0, 0}, 0.3f));
    std::array<ColliderId, 64> out;
    ASSERT_EQ(w.world.OverlapSphere({0.3f, 0.5f, 0}, 5, out), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(out[i], ids[i]) << i;
}

TEST(Overlap, DisabledCollidersAndStaleIdsAreNotFound) {
    TestWorld w;
    ColliderId a = w.Sphere({0, 0, 0}, 1);
    std::array<ColliderId, 4> out;
    w.world.SetColliderEnabled(a, false);
    EXPECT_EQ(w.world.OverlapSphere({0, 0, 0}, 1, out), 0);
    w.world.SetColliderEnabled(a, true);
    EXPECT_EQ(w.world.OverlapSphere({0, 0, 0}, 1, out), 1);
    QueryFilter skip;
    skip.ignoreCollider = a;
    EXPECT_EQ(w.world.OverlapSphere({0, 0, 0}, 1, out, skip), 0);
}

TEST(ClosestPoint, OnBoxSphereAndCapsule) {
    TestWorld w;
    ColliderId box = w.Box({0, 0, 0}, {2, 2, 2}, false, 0, Quaternion::Euler(0, 90, 0));
    ColliderId sphere = w.Sphere({10, 0, 0}, 1);
    ColliderDesc cd;
    cd.shape = ShapeDesc::Capsule(0.5f, 3);
    cd.position = {0, 0, 10};
    ColliderId capsule = w.world.CreateCollider(cd);
    struct Case {
        ColliderId id;
        Vector3 in, out;
    } cases[] = {
        {box, {5, 0.5f, 0}, {1, 0.5f, 0}},          {box, {3, 3, 3}, {1, 1, 1}},
        {box, {0.5f, 0, 0}, {0.5f, 0, 0}},          {sphere, {10, 5, 0}, {10, 1, 0}},
        {sphere, {10.2f, 0, 0}, {10.2f, 0, 0}},     {capsule, {0, 5, 10}, {0, 1.5f, 10}},
        {capsule, {2, 0.3f, 10}, {0.5f, 0.3f, 10}},
    };
    for (const Case& c : cases)
        ExpectNear(w.world.ClosestPoint(c.id, c.in), c.out);
}

TEST(Queries, HeightfieldAndMeshAreHit) {
    TestWorld w;
    auto field = std::make_shared<HeightfieldData>();
    field->samplesX = 3;
    field->samplesZ = 3;
    field->cellSizeX = 2;
    field->cellSizeZ = 2;
    field->heights = {0, 0, 0, 0, 1, 0, 0, 0, 0}; // a bump of 1 at local (2, 2)
    ColliderDesc hd;
    hd.shape = ShapeDesc::Heightfield(field);
    hd.position = {10, 0, 10};
    ColliderId terrain = w.world.CreateCollider(hd);
    PhysicsHit hit;
    ASSERT_TRUE(w.world.Raycast({12, 5, 12}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, terrain);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    ASSERT_TRUE(w.world.Raycast({11, 5, 12}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_FALSE(w.world.Raycast({9.5f, 5, 12}, {0, -1, 0}, 10, hit));

    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    mesh->indices = {0, 1, 2, 0, 2, 3}; // wound to face +Y
    ColliderDesc md;
    md.shape = ShapeDesc::Mesh(mesh);
    md.position = {0, 2, 0};
    md.scale = {3, 1, 3};
    ColliderId floor = w.world.CreateCollider(md);
    ASSERT_TRUE(w.world.Raycast({2.5f, 5, 2.5f}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    ExpectNear(hit.normal, {0, 1, 0});
    // Meshes are one-sided for rays.
    EXPECT_FALSE(w.world.Raycast({0, 0, 0}, {0, 1, 0}, 10, hit));
}
