// The character capsule: grounding, walking, walls, slopes, steps, jumps, heightfields.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <cmath>

using namespace PhysicsTest;

namespace {

constexpr float k_Gravity = 9.81f;

/// A capsule of radius 0.5 and height 2 whose frame is its centre; stands at y = 1 on y = 0.
struct CharacterScene : TestWorld {
    CharacterSettings settings;
    ColliderId capsule;
    float verticalSpeed = 0;

    CharacterScene() {
        Box({0, -0.5f, 0}, {40, 1, 40}); // ground, top at y = 0
        ColliderDesc d;
        d.shape = ShapeDesc::Capsule(0.5f, 2);
        d.position = {0, 1.2f, 0};
        capsule = world.CreateCollider(d);
    }
    Vector3 position() const { return world.colliderPosition(capsule); }
    /// One fixed step of a simple walker: horizontal velocity plus integrated gravity, as a
    /// player controller moves its capsule.
    CollisionFlags Walk(Vector3 horizontalVelocity, bool jump = false) {
        verticalSpeed -= k_Gravity * k_Dt;
        if (jump)
            verticalSpeed = 5;
        CollisionFlags f = world.MoveCharacter(
            capsule, horizontalVelocity * k_Dt + Vector3{0, verticalSpeed * k_Dt, 0}, settings);
        if (HasFlag(f, CollisionFlags::Below) ||
            (HasFlag(f, CollisionFlags::Above) && verticalSpeed > 0))
            verticalSpeed = 0;
        return f;
    }
    CollisionFlags WalkFor(float seconds, Vector3 velocity) {
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < int(std::lround(seconds / k_Dt)); ++i)
            f = Walk(velocity);
        return f;
    }
};

} // namespace

TEST(CharacterController, SettlesOnFlatGroundAndWalks) {
    CharacterScene s;
    CollisionFlags f = s.WalkFor(0.5f, {});
    EXPECT_EQ(f, CollisionFlags::Below);
    EXPECT_NEAR(s.position().y, 1.0f + s.settings.contactOffset, 2e-3f);
    f = s.WalkFor(1.0f, {3, 0, 4});
    EXPECT_EQ(f, CollisionFlags::Below);
    ExpectNear(s.position(), {3, 1.0f + s.settings.contactOffset, 4}, 5e-3f);
    // Walking level keeps it on the ground (the step pass settles it back down); no motion at
    // all touches nothing.
    EXPECT_EQ(s.world.MoveCharacter(s.capsule, {0.1f, 0, 0}, s.settings), CollisionFlags::Below);
    EXPECT_EQ(s.world.MoveCharacter(s.capsule, {0, 0, 0}, s.settings), CollisionFlags::None);
}

TEST(CharacterController, StopsAtAWallAndSlidesAlongIt) {
    CharacterScene s;
    s.Box({3, 1, 0}, {1, 2, 20}); // wall face at x = 2.5, taller than a step
    s.WalkFor(0.2f, {});
    CollisionFlags f = s.WalkFor(1.0f, {5, 0, 0});
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(f, CollisionFlags::Below));
    EXPECT_NEAR(s.position().x, 2.0f - s.settings.contactOffset, 5e-3f);
    // Pressing diagonally into it keeps the along-wall part of the motion.
    s.WalkFor(1.0f, {5, 0, 2});
    EXPECT_NEAR(s.position().x, 2.0f - s.settings.contactOffset, 5e-3f);
    EXPECT_NEAR(s.position().z, 2.0f, 2e-2f);
}

TEST(CharacterController, ClimbsStepsUpToTheStepOffset) {
    // Steps up to 0.3 are climbed; a taller one blocks, touching the capsule's side once it
    // reaches above the bottom sphere's centre (0.51).
    struct Case {
        float stepHeight;
        bool climbs, sides;
    } cases[] = {
        {0.2f, true, false}, {0.29f, true, false}, {0.45f, false, false}, {0.8f, false, true}};
    for (const Case& c : cases) {
        CharacterScene s;
        s.Box({3, c.stepHeight * 0.5f, 0}, {2, c.stepHeight, 4}); // from x = 2 to 4
        s.WalkFor(0.2f, {});
        CollisionFlags f = s.WalkFor(1.0f, {3, 0, 0});
        if (c.climbs) {
            EXPECT_NEAR(s.position().x, 3.0f, 2e-2f) << c.stepHeight;
            EXPECT_NEAR(s.position().y, 1.0f + c.stepHeight + s.settings.contactOffset, 5e-3f)
                << c.stepHeight;
            EXPECT_EQ(f, CollisionFlags::Below);
        } else {
            EXPECT_LT(s.position().x, 1.51f) << c.stepHeight;
            EXPECT_NEAR(s.position().y, 1.0f + s.settings.contactOffset, 5e-3f);
            EXPECT_EQ(HasFlag(f, CollisionFlags::Sides), c.sides) << c.stepHeight;
        }
    }
}

TEST(CharacterController, WalksUpGentleSlopesAndSlidesOffSteepOnes) {
    struct Case {
        float degrees;
        bool walkable;
    } cases[] = {{25, true}, {60, false}};
    for (const Case& c : cases) {
        CharacterScene s;
        // A ramp rising towards +X: a long thin box turned about Z, its top surface through
        // (6, 0, 0) at ground level.
        const float a = c.degrees * Mathf::Deg2Rad;
        const Vector3 normal{-std::sin(a), std::cos(a), 0};
        const Vector3 along{std::cos(a), std::sin(a), 0};
        s.Box(Vector3{6, 0, 0} + along * 10.0f - normal * 0.5f, {20, 1, 6}, false, 0,
              Quaternion::Euler(0, 0, c.degrees));
        s.WalkFor(0.2f, {});
        s.WalkFor(3.0f, {3, 0, 0});
        if (c.walkable) {
            EXPECT_GT(s.position().x, 8.0f) << c.degrees;
            // Standing on the slope: the height of the surface under the capsule's bottom
            // sphere plus the radius above it.
            const float surfaceAtCentre = (s.position().x - 6.0f) * std::tan(a);
            EXPECT_NEAR(s.position().y, surfaceAtCentre + 0.5f / std::cos(a) + 0.5f, 3e-2f);
        } else {
            EXPECT_LT(s.position().y, 1.0f + s.settings.stepOffset + 0.05f) << c.degrees;
            EXPECT_LT(s.position().x, 6.5f) << c.degrees;
        }
    }
    // Dropped onto the steep slope, the capsule slides down it instead of standing.
    CharacterScene s;
    const float a = 60 * Mathf::Deg2Rad;
    s.Box(Vector3{6, 0, 0} + Vector3{std::cos(a), std::sin(a), 0} * 10.0f -
              Vector3{-std::sin(a), std::cos(a), 0} * 0.5f,
          {20, 1, 6}, false, 0, Quaternion::Euler(0, 0, 60));
    s.world.SetColliderFrame(s.capsule, {8, 5, 0}, {}, {1, 1, 1});
    for (int i = 0; i < 50; ++i)
        s.world.MoveCharacter(s.capsule, {0, -0.2f, 0}, s.settings);
    EXPECT_LT(s.position().x, 7.0f);
}

TEST(CharacterController, JumpsLandsAndBumpsItsHead) {
    CharacterScene s;
    s.WalkFor(0.2f, {});
    s.Walk({}, true);
    float peak = 0;
    int airborne = 0;
    for (int i = 0; i < 80; ++i) {
        CollisionFlags f = s.Walk({});
        peak = std::max(peak, s.position().y);
        airborne += !HasFlag(f, CollisionFlags::Below);
    }
    // v² / 2g above the start, within one step's integration error.
    EXPECT_NEAR(peak - 1.0f, 25.0f / (2 * k_Gravity), 0.12f);
    EXPECT_GT(airborne, 40);
    EXPECT_NEAR(s.position().y, 1.0f + s.settings.contactOffset, 5e-3f);

    s.Box({0, 3.0f, 0}, {4, 1, 4}); // a ceiling 0.5 above the capsule's top
    s.Walk({}, true);
    bool bumped = false;
    for (int i = 0; i < 20; ++i)
        bumped |= HasFlag(s.Walk({}), CollisionFlags::Above);
    EXPECT_TRUE(bumped);
    EXPECT_LT(s.position().y, 1.5f);
}

TEST(CharacterController, TeleportsAndPushesOutOfGeometry) {
    CharacterScene s;
    s.world.SetColliderFrame(s.capsule, {10, 0.7f, 0}, {}, {1, 1, 1}); // 0.3 into the ground
    s.WalkFor(0.2f, {});
    ExpectNear(s.position(), {10, 1.0f + s.settings.contactOffset, 0}, 1e-2f);
}

TEST(CharacterController, WalksOverAHeightfieldAndEntersTriggers) {
    TestWorld w;
    auto field = std::make_shared<HeightfieldData>();
    field->samplesX = 21;
    field->samplesZ = 21;
    for (int z = 0; z < 21; ++z)
        for (int x = 0; x < 21; ++x)
            field->heights.push_back(0.4f * std::sin(float(x) * 0.3f) * std::cos(float(z) * 0.2f));
    ColliderDesc hd;
    hd.shape = ShapeDesc::Heightfield(field);
    hd.position = {-10, 0, -10};
    w.world.CreateCollider(hd);        // slot 0
    w.Box({5, 1, 0}, {1, 2, 1}, true); // slot 1: a trigger on the path
    ColliderDesc cd;
    cd.shape = ShapeDesc::Capsule(0.5f, 2, 1, {0, 1, 0}); // frame at the feet
    cd.position = {-5, 1, 0};
    ColliderId capsule = w.world.CreateCollider(cd); // slot 2
    CharacterSettings settings;
    float vy = 0;
    bool entered = false, exited = false;
    int grounded = 0, steps = 0;
    for (; steps < 200; ++steps) {
        vy -= k_Gravity * k_Dt;
        CollisionFlags f =
            w.world.MoveCharacter(capsule, Vector3{3 * k_Dt, vy * k_Dt, 0}, settings);
        if (HasFlag(f, CollisionFlags::Below)) {
            vy = 0;
            ++grounded;
        }
        for (const std::string& e : w.StepEvents()) {
            entered |= e == "B 1-2 T";
            exited |= e == "E 1-2 T";
        }
    }
    EXPECT_TRUE(entered);
    EXPECT_TRUE(exited);
    EXPECT_GT(grounded, steps - 40);
    // The feet rest on the terrain: a ray down from above finds it just below them.
    const Vector3 feet = w.world.colliderPosition(capsule);
    EXPECT_NEAR(feet.x, 7.0f, 0.05f);
    PhysicsHit hit;
    QueryFilter notSelf;
    notSelf.ignoreCollider = capsule;
    ASSERT_TRUE(w.world.Raycast(feet + Vector3{0, 0.4f, 0}, {0, -1, 0}, 5, hit, notSelf));
    EXPECT_NEAR(hit.point.y, feet.y, 0.08f);
}
