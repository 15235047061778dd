// What the broadphase bookkeeping must not change: padded bounds, sleeping static solids,
// rebuilt trees and shapes rebuilt in place still give exact pairs, contacts and queries.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <array>

using namespace PhysicsTest;

namespace {

int Overlaps(const PhysicsWorld& w, Vector3 at, float radius) {
    std::array<ColliderId, 16> out;
    return w.OverlapSphere(at, radius, out);
}

float HalfWidth(const PhysicsWorld& w, ColliderId c) {
    Vector3 lo, hi;
    w.colliderBounds(c, lo, hi);
    return (hi.x - lo.x) * 0.5f;
}

void Scale(PhysicsWorld& w, ColliderId c, float s) {
    w.SetColliderFrame(c, w.colliderPosition(c), Quaternion::identity(), {s, s, s});
}

} // namespace

TEST(ShapeSizes, ResizedCollidersKeepTheirOwnSizeAndCollideAtIt) {
    TestWorld t;
    PhysicsWorld& w = t.world;
    // Four spheres of one size, far apart: one backend shape until they are resized.
    const ColliderId a = t.Sphere({0, 0, 0}, 0.5f), b = t.Sphere({10, 0, 0}, 0.5f),
                     c = t.Sphere({20, 0, 0}, 0.5f), d = t.Sphere({30, 0, 0}, 0.5f);
    Scale(w, a, 2);
    EXPECT_FLOAT_EQ(HalfWidth(w, a), 1.0f);
    EXPECT_FLOAT_EQ(HalfWidth(w, b), 0.5f);
    EXPECT_EQ(Overlaps(w, {0.9f, 0, 0}, 0.05f), 1);
    // Two grow in step, as a crowd does; the others stay as they were.
    for (float s = 1.1f; s < 2; s += 0.1f) {
        Scale(w, b, s);
        Scale(w, c, s);
        ASSERT_NEAR(HalfWidth(w, b), 0.5f * s, 1e-5f);
        ASSERT_NEAR(HalfWidth(w, c), 0.5f * s, 1e-5f);
        ASSERT_FLOAT_EQ(HalfWidth(w, a), 1.0f);
        ASSERT_FLOAT_EQ(HalfWidth(w, d), 0.5f);
    }
    // A new collider of the first size, one back at it, and one growing again from there.
    const ColliderId e = t.Sphere({40, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(HalfWidth(w, e), 0.5f);
    Scale(w, a, 1);
    EXPECT_FLOAT_EQ(HalfWidth(w, a), 0.5f);
    Scale(w, a, 3);
    EXPECT_FLOAT_EQ(HalfWidth(w, a), 1.5f);
    EXPECT_FLOAT_EQ(HalfWidth(w, d), 0.5f);
    EXPECT_FLOAT_EQ(HalfWidth(w, e), 0.5f);
    EXPECT_EQ(Overlaps(w, {1.45f, 0, 0}, 0.01f), 1);
    // Another kind of shape for a resized one.
    w.SetShape(a, ShapeDesc::Box({1, 1, 1}));
    EXPECT_FLOAT_EQ(HalfWidth(w, a), 1.5f);
    EXPECT_FLOAT_EQ(HalfWidth(w, e), 0.5f);
}

TEST(ShapeSizes, AGrowingBodyColliderHitsAtItsNewSize) {
    TestWorld t;
    PhysicsWorld& w = t.world;
    t.Box({0, -0.5f, 0}, {20, 1, 20});
    ColliderId ball;
    const BodyId body = t.Body({0, 0.3f, 0}, ShapeDesc::Sphere(0.25f), BodyType::Dynamic, &ball);
    for (int i = 0; i < 50; ++i)
        w.Step(k_Dt);
    EXPECT_NEAR(w.bodyPosition(body).y, 0.25f, 0.02f);
    w.SetColliderFrame(ball, {}, Quaternion::identity(), {4, 4, 4}); // radius 1
    for (int i = 0; i < 50; ++i)
        w.Step(k_Dt);
    EXPECT_NEAR(w.bodyPosition(body).y, 1.0f, 0.02f); // pushed up to rest on its new size
}

TEST(Broadphase, ACollidersSmallMovesStillStartAndEndItsPairsExactly) {
    TestWorld t;
    PhysicsWorld& w = t.world;
    t.Box({0, 0, 0}, {1, 1, 1}, true);                  // slot 0, x in [-0.5, 0.5]
    const ColliderId s = t.Sphere({0.8f, 0, 0}, 0.25f); // a 0.05 gap
    EXPECT_EQ(t.StepEvents(), Events{});
    // Steps well inside its padded bounds, each one deciding the pair.
    w.SetColliderFrame(s, {0.74f, 0, 0}, Quaternion::identity(), {1, 1, 1});
    EXPECT_EQ(t.StepEvents(), Events{"B 0-1 T"});
    w.SetColliderFrame(s, {0.77f, 0, 0}, Quaternion::identity(), {1, 1, 1});
    EXPECT_EQ(t.StepEvents(), Events{"E 0-1 T"});
    w.SetColliderFrame(s, {0.755f, 0, 0}, Quaternion::identity(), {1, 1, 1}); // within 0.01
    EXPECT_EQ(t.StepEvents(), Events{"B 0-1 T"});
    // Far away and back in small steps, as a sliding collider comes.
    w.SetColliderFrame(s, {6, 0, 0}, Quaternion::identity(), {1, 1, 1});
    EXPECT_EQ(t.StepEvents(), Events{"E 0-1 T"});
    EXPECT_EQ(Overlaps(w, {0.8f, 0, 0}, 0.1f), 0);
    Events seen;
    for (int i = 0; i < 140; ++i) {
        const float x = 6.01f - 0.04f * float(i); // touching from 0.76 on
        w.SetColliderFrame(s, {x, 0, 0}, Quaternion::identity(), {1, 1, 1});
        for (const std::string& e : t.StepEvents())
            if (e[0] != 'S')
                seen.push_back(e + " at " + std::to_string(int(std::lround(x * 100))));
    }
    EXPECT_EQ(seen, Events{"B 0-1 T at 73"});
    // Teleported next to a collider it never was near: found there at once, and paired.
    t.Box({20, 0, 0}, {1, 1, 1}, true); // slot 2
    w.SetColliderFrame(s, {20.6f, 0, 0}, Quaternion::identity(), {1, 1, 1});
    EXPECT_EQ(Overlaps(w, {20.6f, 0, 0}, 0.01f), 1);
    EXPECT_EQ(t.StepEvents(), (Events{"E 0-1 T", "B 1-2 T"}));
}

TEST(Broadphase, AStaticSolidMovedUnderABodyCarriesIt) {
    TestWorld t;
    PhysicsWorld& w = t.world;
    const ColliderId floor = t.Box({5, -0.5f, 0}, {2, 1, 2}); // not under the ball yet
    const BodyId ball = t.Body({0, 0.5f, 0}, ShapeDesc::Sphere(0.25f));
    w.SetColliderFrame(floor, {0, -0.5f, 0}, Quaternion::identity(), {1, 1, 1});
    for (int i = 0; i < 40; ++i)
        w.Step(k_Dt);
    EXPECT_NEAR(w.bodyPosition(ball).y, 0.25f, 0.02f);
    // Lowered in small steps, each inside the floor's padded bounds: the ball follows it down.
    for (int i = 1; i <= 40; ++i) {
        w.SetColliderFrame(floor, {0, -0.5f - 0.005f * float(i), 0}, Quaternion::identity(),
                           {1, 1, 1});
        w.Step(k_Dt);
    }
    for (int i = 0; i < 20; ++i)
        w.Step(k_Dt);
    EXPECT_NEAR(w.bodyPosition(ball).y, 0.05f, 0.02f);
    // Taken away: it falls.
    w.SetColliderFrame(floor, {5, -0.7f, 0}, Quaternion::identity(), {1, 1, 1});
    for (int i = 0; i < 20; ++i)
        w.Step(k_Dt);
    EXPECT_LT(w.bodyPosition(ball).y, -0.5f);
}

TEST(Broadphase, ALongRowBuiltInOrderStaysFindable) {
    TestWorld t;
    PhysicsWorld& w = t.world;
    constexpr int k_Count = 1500; // a road built part by part: the trees are rebuilt on the way
    std::vector<ColliderId> row;
    for (int i = 0; i < k_Count; ++i)
        row.push_back(t.Box({0, 0, 2.0f * float(i)}, {1, 1, 1}));
    const ColliderId probe = t.Sphere({0, 2, 0}, 0.25f, true);
    w.Step(k_Dt);
    PhysicsHit hit;
    ASSERT_TRUE(w.Raycast({0, 0, -5}, {0, 0, 1}, Mathf::Infinity, hit));
    EXPECT_EQ(hit.collider, row.front());
    ASSERT_TRUE(w.Raycast({0, 0, 2.0f * k_Count + 5}, {0, 0, -1}, Mathf::Infinity, hit));
    EXPECT_EQ(hit.collider, row.back());
    // A trigger moving along the row meets every box once, in order.
    int begins = 0, lastSlot = -1;
    bool inOrder = true;
    for (float z = 0; z < 2.0f * k_Count; z += 0.5f) {
        w.SetColliderFrame(probe, {0, 0.7f, z}, Quaternion::identity(), {1, 1, 1});
        w.Step(k_Dt);
        for (const PairEvent& e : w.events())
            if (e.type == PairEventType::Begin) {
                ++begins;
                inOrder = inOrder && int(e.a.index) > lastSlot;
                lastSlot = int(e.a.index);
            }
    }
    EXPECT_EQ(begins, k_Count);
    EXPECT_TRUE(inOrder);
}
