// The pair stage: colliders that outgrow their padded bounds wait in a move buffer and the
// step searches for their pairs once; pairs live while the padded bounds overlap and go with
// a collider that leaves the world.

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace PhysicsTest;

namespace {

void MoveTo(PhysicsWorld& w, ColliderId c, Vector3 p) {
    w.SetColliderFrame(c, p, Quaternion::identity(), {1, 1, 1});
}

/// A kinematic body carrying one solid sphere: pairs with triggers and dynamic bodies only.
BodyId Walker(TestWorld& t, Vector3 at, ColliderId* collider) {
    return t.Body(at, ShapeDesc::Sphere(0.5f), BodyType::Kinematic, collider);
}

} // namespace

TEST(PairStage, APairIsFoundOnceWhicheverSidesMove) {
    TestWorld t;
    PhysicsWorld& w = t.world;
    const ColliderId zone = t.Sphere({0, 0, 0}, 1, true); // slot 0
    const ColliderId ball = t.Sphere({0, 0, 0}, 0.5f);    // slot 1
    EXPECT_EQ(t.StepEvents(), Events{"B 0-1 T"});
    // Both out of their padded bounds in the same step, then each alone, then neither: one
    // pair all along.
    for (float x = 0.5f; x <= 5; x += 0.5f) {
        MoveTo(w, zone, {x, 0, 0});
        MoveTo(w, ball, {x, 0.2f, 0});
        EXPECT_EQ(t.StepEvents(), Events{"S 0-1 T"}) << "both moved to " << x;
    }
    for (int i = 0; i < 4; ++i) {
        MoveTo(w, i % 2 ? zone : ball, {5 + 0.3f * float(i), 0, 0});
        EXPECT_EQ(t.StepEvents(), Events{"S 0-1 T"}) << "one moved, step " << i;
    }
    EXPECT_EQ(t.StepEvents(), Events{"S 0-1 T"});
    EXPECT_EQ(w.touchingPairCount(), 1u);
    // Settings that re-add a collider to the world keep the pair single too.
    w.SetLayer(ball, 3);
    w.SetLayer(ball, 0);
    EXPECT_EQ(t.StepEvents(), Events{"S 0-1 T"});
}

TEST(PairStage, KinematicCollidersMeetTriggersAndDynamicBodiesButNotEachOther) {
    TestWorld t;
    PhysicsWorld& w = t.world;
    w.SetGravity({0, 0, 0});
    t.Box({10, 0, 0}, {2, 2, 2}, true); // slot 0: a trigger zone ahead
    ColliderId crate;
    t.Body({20, 0, 0}, ShapeDesc::Box({1, 1, 1}), BodyType::Dynamic, &crate); // slot 1, at rest
    ColliderId first, second;
    const BodyId a = Walker(t, {0, 0, 0}, &first);  // slot 2
    const BodyId b = Walker(t, {0, 0, 0}, &second); // slot 3, on top of the first
    Events seen;
    for (int i = 1; i <= 76; ++i) {
        const float x = 0.25f * float(i);
        w.SetBodyPose(a, {x, 0, 0}, Quaternion::identity());
        w.SetBodyPose(b, {x, 0.1f, 0}, Quaternion::identity());
        for (const std::string& e : t.StepEvents())
            if (e[0] != 'S')
                seen.push_back(e + " at " + std::to_string(i));
    }
    // The walkers never pair with each other; the zone spans x 9..11 (reached at 8.5 / 8.6 with
    // the radius), and the crate's faces at 19.5, so the walkers touch it from x = 19.
    EXPECT_EQ(seen, (Events{"B 0-2 T at 34", "B 0-3 T at 34", "E 0-2 T at 47", "E 0-3 T at 47",
                            "B 1-2 C at 76", "B 1-3 C at 76"}));
}

TEST(PairStage, ACollidersPairsLeaveWithItAndItsSlotStartsClean) {
    TestWorld t;
    PhysicsWorld& w = t.world;
    t.Sphere({0, 0, 0}, 1, true);                         // slot 0
    const ColliderId ball = t.Sphere({0.5f, 0, 0}, 0.5f); // slot 1
    t.Sphere({-0.5f, 0, 0}, 0.5f);                        // slot 2
    EXPECT_EQ(t.StepEvents(), (Events{"B 0-1 T", "B 0-2 T"}));
    w.DestroyCollider(ball);
    // The slot's next collider, far away, is in no pair; the one placed inside begins its own.
    const ColliderId far = t.Sphere({50, 0, 0}, 0.5f);
    ASSERT_EQ(far.index, ball.index);
    EXPECT_EQ(t.StepEvents(), Events{"S 0-2 T"});
    w.DestroyCollider(far);
    const ColliderId inside = t.Sphere({0.2f, 0, 0}, 0.5f);
    ASSERT_EQ(inside.index, ball.index);
    EXPECT_EQ(t.StepEvents(), (Events{"S 0-2 T", "B 0-1 T"}));
    // Disabled and enabled again within one step: one fresh pair.
    w.SetColliderEnabled(inside, false);
    w.SetColliderEnabled(inside, true);
    EXPECT_EQ(t.StepEvents(), (Events{"S 0-2 T", "B 0-1 T"}));
    EXPECT_EQ(w.touchingPairCount(), 2u);
}

TEST(PairStage, TriggerPrimitivesTouchWhereTheBackendsRoutinesSayTheyDo) {
    // Each shape moved in small steps towards a trigger of each kind: the first step within
    // the contact offset begins the pair, whichever routine measures it.
    struct Case {
        const char* name;
        ShapeDesc zone, mover;
        float touchAt; // x of the mover's centre where the surfaces meet
    };
    const Case cases[] = {
        {"sphere-sphere", ShapeDesc::Sphere(1), ShapeDesc::Sphere(0.5f), 1.5f},
        {"sphere-capsule", ShapeDesc::Sphere(1), ShapeDesc::Capsule(0.25f, 2, 0), 2.0f},
        {"capsule-capsule", ShapeDesc::Capsule(0.5f, 3, 1), ShapeDesc::Capsule(0.25f, 2, 1), 0.75f},
        {"box-sphere", ShapeDesc::Box({2, 2, 2}), ShapeDesc::Sphere(0.5f), 1.5f},
        {"box-capsule", ShapeDesc::Box({2, 2, 2}), ShapeDesc::Capsule(0.5f, 2, 1), 1.5f},
        {"box-box", ShapeDesc::Box({2, 2, 2}), ShapeDesc::Box({1, 1, 1}), 1.5f},
    };
    for (const Case& c : cases) {
        TestWorld t;
        ColliderDesc zone;
        zone.shape = c.zone;
        zone.isTrigger = true;
        t.world.CreateCollider(zone);
        ColliderDesc mover;
        mover.shape = c.mover;
        mover.position = {c.touchAt + 0.2f, 0, 0};
        const ColliderId m = t.world.CreateCollider(mover);
        int beganAt = -1;
        for (int i = 0; i < 40 && beganAt < 0; ++i) {
            MoveTo(t.world, m, {c.touchAt + 0.2f - 0.01f * float(i), 0, 0});
            if (t.StepEvents() == Events{"B 0-1 T"})
                beganAt = i;
        }
        // 0.2 away at first: touching once within 0.01, at step 19 (float rounding: 19 or 20).
        EXPECT_GE(beganAt, 19) << c.name;
        EXPECT_LE(beganAt, 20) << c.name;
    }
}
