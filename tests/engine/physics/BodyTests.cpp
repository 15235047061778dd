// Rigid bodies: integration, kinematic moves, forces, continuous detection, sweeps.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <bit>

using namespace PhysicsTest;

// The position must match the parabola at this step length, not just for tiny steps. Adding
// gravity to the velocity and then moving by that velocity drifts by g·dt·t/2: with g = 9.81, dt =
// 0.02 and t = 1.2 that is about 0.12, far above the 1e-4 allowed.
TEST(Rigidbody, BallisticFlightFollowsTheClosedFormParabola) {
    TestWorld w;
    BodyId ball = w.Body({0, 10, 0}, ShapeDesc::Sphere(0.1f));
    const Vector3 v0{3, 5, -2};
    w.world.SetVelocity(ball, v0);
    const Vector3 g = w.world.gravity();
    for (int n = 1; n <= 60; ++n) {
        w.world.Step(k_Dt);
        const float t = n * k_Dt;
        const Vector3 expected = Vector3{0, 10, 0} + v0 * t + g * (0.5f * t * t);
        ExpectNear(w.world.bodyPosition(ball), expected, 1e-4f);
        ExpectNear(w.world.velocity(ball), v0 + g * t, 1e-4f);
    }
}

TEST(Rigidbody, GravityOffAndWorldGravity) {
    TestWorld w;
    BodyId floating = w.Body({0, 0, 0}, ShapeDesc::Sphere(0.1f));
    BodyId falling = w.Body({5, 0, 0}, ShapeDesc::Sphere(0.1f));
    w.world.SetUseGravity(floating, false);
    w.world.SetGravity({0, 0, 2}); // sideways gravity, as content may set it
    for (int i = 0; i < 50; ++i)
        w.world.Step(k_Dt);
    ExpectNear(w.world.bodyPosition(floating), {0, 0, 0}, 1e-6f);
    ExpectNear(w.world.bodyPosition(falling), {5, 0, 1}, 1e-4f); // ½ · 2 · 1²
    // After 50 steps without motion, turning gravity on must act in the very next step, so a body
    // at rest cannot stay frozen.
    w.world.SetUseGravity(floating, true);
    w.world.Step(k_Dt);
    EXPECT_GT(w.world.velocity(floating).z, 0.0f);
}

TEST(Rigidbody, KinematicMovePositionDerivesVelocity) {
    // Runs with and without a dynamic body in the world, as kinematic moves must come out the same
    // whether or not the solver has work.
    for (bool withDynamicBody : {false, true}) {
        TestWorld w;
        if (withDynamicBody)
            w.Body({100, 0, 0}, ShapeDesc::Sphere(0.1f)); // the solver now runs
        BodyId k = w.Body({0, 0, 0}, ShapeDesc::Box({1, 1, 1}), BodyType::Kinematic);
        w.world.MovePosition(k, {1, 0, 0});
        ExpectNear(w.world.bodyPosition(k), {0, 0, 0}); // moves during the step
        w.world.Step(k_Dt);
        ExpectNear(w.world.bodyPosition(k), {1, 0, 0});
        // 1 unit in one 0.02 step gives 50. The target lasts for that step only, so the next one
        // brings the velocity back to 0.
        ExpectNear(w.world.velocity(k), {50, 0, 0}, 1e-2f);
        w.world.Step(k_Dt);
        ExpectNear(w.world.velocity(k), {0, 0, 0});
        // A teleport moves at once and derives nothing.
        w.world.SetBodyPose(k, {9, 0, 0}, {});
        w.world.Step(k_Dt);
        ExpectNear(w.world.velocity(k), {0, 0, 0});
        // Gravity and forces never move a kinematic body.
        w.world.AddForce(k, {100, 0, 0}, ForceMode::VelocityChange);
        w.world.Step(k_Dt);
        ExpectNear(w.world.bodyPosition(k), {9, 0, 0});
    }
}

// Mass is 2 and the value 4. Force gives 4 / 2 · 0.02 = 0.04 and Acceleration, which ignores mass,
// 0.08; Impulse gives 4 / 2 = 2 and VelocityChange the full 4, both without the step length.
TEST(Rigidbody, ForceModes) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;
    } cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * k_Dt},
        {ForceMode::Acceleration, 4.0f * k_Dt},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        TestWorld w;
        BodyId b = w.Body({0, 0, 0}, ShapeDesc::Sphere(0.5f));
        w.world.SetUseGravity(b, false);
        w.world.SetMass(b, 2);
        w.world.AddForce(b, {4, 0, 0}, c.mode);
        w.world.Step(k_Dt);
        EXPECT_NEAR(w.world.velocity(b).x, c.expectedSpeed, 1e-5f) << int(c.mode);
        // Forces last one step.
        w.world.Step(k_Dt);
        EXPECT_NEAR(w.world.velocity(b).x, c.expectedSpeed, 1e-5f) << int(c.mode);
    }
}

TEST(Rigidbody, AngularVelocityIsCappedAndTorqueSpins) {
    TestWorld w;
    BodyId b = w.Body({0, 0, 0}, ShapeDesc::Box({1, 1, 1}));
    w.world.SetUseGravity(b, false);
    w.world.SetDamping(b, 0, 0);
    w.world.SetAngularVelocity(b, {100, 0, 0});
    EXPECT_NEAR(w.world.angularVelocity(b).magnitude(), 7.0f, 1e-4f);
    w.world.SetMaxAngularVelocity(b, 45);
    // The cap has to be raised first, or -45 would be cut to the old limit of 7.
    w.world.SetAngularVelocity(b, {0, -45, 0});
    w.world.Step(k_Dt);
    ExpectNear(w.world.angularVelocity(b), {0, -45, 0}, 1e-3f);
    w.world.SetAngularVelocity(b, {0, 0, 0});
    w.world.AddTorque(b, {0, 0, 1}, ForceMode::VelocityChange);
    w.world.Step(k_Dt);
    ExpectNear(w.world.angularVelocity(b), {0, 0, 1}, 1e-3f);
    // Rotation adds up over both steps; the first alone turns the body 45 · 0.02 = 0.9 radians,
    // about 52 degrees.
    EXPECT_GT(Quaternion::Angle(w.world.bodyRotation(b), Quaternion::identity()), 1.0f);
}

// The wall is 0.05 thick and the ball covers 8 units a step, so by discrete positions alone it
// would be at z = 0, 8 and 16 and never overlap the wall at 5.
TEST(Rigidbody, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    TestWorld w;
    w.Box({0, 0, 5}, {4, 4, 0.05f});
    BodyDesc bd;
    bd.useGravity = false;
    bd.continuous = true;
    BodyId fast = w.world.CreateBody(bd);
    ColliderDesc cd;
    cd.shape = ShapeDesc::Sphere(0.1f);
    cd.body = fast;
    w.world.CreateCollider(cd);
    w.world.SetVelocity(fast, {0, 0, 400}); // 8 units per step
    bool touched = false;
    for (int i = 0; i < 3; ++i) {
        w.world.Step(k_Dt);
        touched |= !w.world.events().empty();
    }
    EXPECT_LT(w.world.bodyPosition(fast).z, 5.0f);
    EXPECT_TRUE(touched);
}

TEST(Rigidbody, SweepTestFindsWhatTheBodyWouldHitButNotWhatItRestsOn) {
    TestWorld w;
    ColliderId ground = w.Box({0, -0.5f, 0}, {20, 1, 20});
    ColliderId wall = w.Box({0, 1, 5}, {4, 2, 1});
    BodyId b = w.Body({0, 0.5f, 0}, ShapeDesc::Box({1, 1, 1}));
    PhysicsHit hit;
    ASSERT_TRUE(w.world.SweepTest(b, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider, wall);
    // The wall's near face is at z = 5 - 0.5 = 4.5 and the box's front at 0.5, so the gap is 4; a
    // reach of 3.9 therefore falls short.
    EXPECT_NEAR(hit.distance, 4.0f, 2e-2f);
    EXPECT_FALSE(w.world.SweepTest(b, {0, 0, 1}, 3.9f, hit));
    EXPECT_FALSE(w.world.SweepTest(b, {1, 0, 0}, 5, hit)); // along the ground it rests on
    // Resting contact is skipped only for motion along the ground: a sweep straight into it still
    // reports it.
    ASSERT_TRUE(w.world.SweepTest(b, {0, -1, 0}, 5, hit));
    EXPECT_EQ(hit.collider, ground);
}

TEST(Rigidbody, DestroyingABodyLeavesItsCollidersStaticWhereTheyWere) {
    TestWorld w;
    ColliderId c;
    BodyId b = w.Body({3, 0, 0}, ShapeDesc::Sphere(0.5f), BodyType::Kinematic, &c);
    w.world.SetBodyPose(b, {3, 0, 7}, {});
    w.world.DestroyBody(b);
    EXPECT_FALSE(w.world.IsValid(b));
    EXPECT_TRUE(w.world.colliderBody(c).isNull());
    ExpectNear(w.world.colliderPosition(c), {3, 0, 7});
    PhysicsHit hit;
    ASSERT_TRUE(w.world.Raycast({3, 5, 7}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, c);
}

TEST(Rigidbody, NonFiniteValuesAreRefusedAndLogged) {
    TestWorld w;
    BodyId b = w.Body({1, 2, 3}, ShapeDesc::Sphere(0.5f));
    w.world.SetVelocity(b, {1, 0, 0});
    const float nan = NAN, inf = INFINITY;
    w.world.SetVelocity(b, {nan, 0, 0});
    w.world.SetAngularVelocity(b, {0, inf, 0});
    w.world.SetBodyPose(b, {inf, 0, 0}, {});
    w.world.MovePosition(b, {0, nan, 0});
    w.world.AddForce(b, {nan, 0, 0});
    w.world.AddTorque(b, {0, 0, inf});
    w.world.SetMass(b, nan);
    EXPECT_EQ(w.errors.size(), 7u);
    for (const std::string& e : w.errors)
        EXPECT_EQ(e.rfind("[PHYSICS] ", 0), 0u) << e;
    ExpectNear(w.world.velocity(b), {1, 0, 0});
    ExpectNear(w.world.bodyPosition(b), {1, 2, 3});
    EXPECT_EQ(w.world.mass(b), 1.0f);
    // Forces and moves take effect in the step, so only stepping shows that no bad value was
    // queued.
    w.world.Step(k_Dt);
    EXPECT_TRUE(w.world.bodyPosition(b).isFinite());
}

namespace {

// Hashes the float's bits, so even 0 and -0 differ. XOR and an odd multiplier modulo 2^64 are both
// one-to-one, so one differing value can't be lost by equal values mixed in later.
uint64_t Mix(uint64_t h, float v) {
    return (h ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull;
}

/// A small pile: boxes dropped onto a ground with a trigger around them.
uint64_t RunPileAndHash() {
    TestWorld w;
    w.Box({0, -0.5f, 0}, {20, 1, 20});
    w.Box({0, 1, 0}, {3, 2, 3}, true);
    std::vector<BodyId> bodies;
    // Three columns by four rows, each item 0.6 higher than the last. For i = 4: x = 0, z = -0.15,
    // y = 3.4, and a sphere as i is even.
    for (int i = 0; i < 12; ++i) {
        const float x = float(i % 3) * 0.4f - 0.4f, z = float(i / 3) * 0.3f - 0.45f;
        bodies.push_back(
            w.Body({x, 1.0f + float(i) * 0.6f, z},
                   i % 2 ? ShapeDesc::Box({0.5f, 0.5f, 0.5f}) : ShapeDesc::Sphere(0.3f)));
        w.world.SetAngularVelocity(bodies.back(), {0.1f * float(i), 0, 0.2f});
    }
    uint64_t h = 1469598103934665603ull;
    for (int step = 0; step < 150; ++step) {
        w.world.Step(k_Dt);
        // Events are mixed in the order reported, so a reordering changes the hash too. Fourteen
        // colliders keep the indexes under 100, so type, a and b don't run into each other.
        for (const PairEvent& e : w.world.events())
            h = Mix(h, float(int(e.type) * 100000 + int(e.a.index) * 100 + int(e.b.index)));
    }
    for (BodyId b : bodies) {
        const Vector3 p = w.world.bodyPosition(b), v = w.world.velocity(b);
        const Quaternion q = w.world.bodyRotation(b);
        for (float f : {p.x, p.y, p.z, v.x, v.y, v.z, q.x, q.y, q.z, q.w})
            h = Mix(h, f);
    }
    return h;
}

} // namespace

// Compares two runs bit for bit, not with a stored hash, so the pile may settle differently after
// a solver change and still pass.
TEST(Determinism, TheSameSceneTwiceGivesTheSameState) {
    EXPECT_EQ(RunPileAndHash(), RunPileAndHash());
}

TEST(Rigidbody, ALoneColliderRestsWhereItsFrameAndCentrePutIt) {
    // The solver collides a lone centred collider as itself and an offset one through the
    // body's compound; both must come to rest with the sphere on the ground.
    struct Case {
        // The resting height is 0.5 minus both Y offsets, as the sphere's centre must end at its
        // radius: a centre of -2 gives 0.5 + 2 = 2.5.
        Vector3 framePosition, centre, restingBody;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0.5f, 0}},
        {{0, 1, 0}, {0, 0, 0}, {0, -0.5f, 0}},
        {{0, 0, 0}, {0, -2, 0}, {0, 2.5f, 0}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.Box({0, -1, 0}, {40, 2, 40});
        BodyDesc b;
        b.position = c.restingBody + Vector3{0, 0.3f, 0};
        BodyId body = w.world.CreateBody(b);
        ColliderDesc d;
        d.shape = ShapeDesc::Sphere(0.5f);
        d.shape.center = c.centre;
        d.position = c.framePosition;
        d.body = body;
        w.world.CreateCollider(d);
        for (int i = 0; i < 100; ++i)
            w.world.Step(k_Dt);
        ExpectNear(w.world.bodyPosition(body), c.restingBody, 0.02f);
        EXPECT_EQ(w.world.touchingPairCount(), 1u);
    }
}
