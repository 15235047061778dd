// Trigger and contact events: the per-step diff of touching pairs.

#include "tests/engine/physics/PhysicsTestSupport.h"

#include <cmath>

using namespace PhysicsTest;

namespace {

struct TriggerScene : TestWorld {
    ColliderId trigger = Box({0, 0, 0}, {2, 2, 2}, true); // slot 0
    ColliderId ball = Sphere({-5, 0, 0}, 0.5f);           // slot 1
    void MoveBall(Vector3 p) { world.SetColliderFrame(ball, p, {}, {1, 1, 1}); }
};

} // namespace

TEST(TriggerEvents, EnterStayExitAsAnObjectWalksThrough) {
    TriggerScene s;
    EXPECT_EQ(s.StepEvents(), Events{});
    s.MoveBall({-1.55f, 0, 0}); // 0.05 outside the box face, beyond the contact offset
    EXPECT_EQ(s.StepEvents(), Events{});
    s.MoveBall({-1.2f, 0, 0});
    EXPECT_EQ(s.StepEvents(), Events{"B 0-1 T"});
    s.MoveBall({0, 0, 0});
    EXPECT_EQ(s.StepEvents(), Events{"S 0-1 T"});
    EXPECT_EQ(s.StepEvents(), Events{"S 0-1 T"});
    s.MoveBall({1.6f, 0, 0});
    EXPECT_EQ(s.StepEvents(), Events{"E 0-1 T"});
    EXPECT_EQ(s.StepEvents(), Events{});
}

TEST(TriggerEvents, BoxesTouchWithinTheContactOffset) {
    // Boxes take a cheaper routine while they overlap and the general one when apart: both
    // sides of the contact offset must be seen. Edge on, a box's edge is rounded by its margin,
    // so only overlap counts there.
    struct Case {
        float gap;
        Quaternion rotation;
        bool touches;
    };
    const Quaternion edgeOn = Quaternion::Euler(0, 45, 0);
    const Case cases[] = {
        {-0.3f, {}, true},  {0.0f, {}, true},      {0.005f, {}, true},
        {0.05f, {}, false}, {-0.2f, edgeOn, true}, {0.05f, edgeOn, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.Box({0, 0, 0}, {2, 2, 2}, true); // slot 0, faces at x = ±1
        const float reach = c.rotation == Quaternion{} ? 1.0f : std::sqrt(2.0f);
        w.Box({1 + reach + c.gap, 0, 0}, {2, 2, 2}, false, 0, c.rotation); // slot 1
        EXPECT_EQ(w.StepEvents(), c.touches ? Events{"B 0-1 T"} : Events{})
            << "gap " << c.gap << (c.rotation == Quaternion{} ? " face on" : " edge on");
    }
}

TEST(TriggerEvents, ObjectsCreatedOrTeleportedInsideEnterOnTheNextStep) {
    TriggerScene s;
    s.StepEvents();
    ColliderId spawned = s.Sphere({0.5f, 0, 0}, 0.2f); // slot 2, born inside
    s.MoveBall({0, 0.5f, 0});                          // teleported in from far away
    EXPECT_EQ(s.StepEvents(), (Events{"B 0-1 T", "B 0-2 T"}));
    // A trigger created around objects already there (a new tower level) picks them up too.
    s.Box({0, 0, 0}, {4, 4, 4}, true); // slot 3
    EXPECT_EQ(s.StepEvents(), (Events{"S 0-1 T", "S 0-2 T", "B 0-3 T", "B 1-3 T", "B 2-3 T"}));
    // Teleported out in one step: an exit without passing the boundary.
    s.world.SetColliderFrame(spawned, {50, 0, 0}, {}, {1, 1, 1});
    EXPECT_EQ(s.StepEvents(), (Events{"S 0-1 T", "E 0-2 T", "S 0-3 T", "S 1-3 T", "E 2-3 T"}));
}

TEST(TriggerEvents, DisabledOrDestroyedCollidersDropTheirPairsWithoutAnExit) {
    TriggerScene s;
    s.MoveBall({0, 0, 0});
    ColliderId other = s.Sphere({0, 0.5f, 0}, 0.3f);
    EXPECT_EQ(s.StepEvents(), (Events{"B 0-1 T", "B 0-2 T"}));

    s.world.SetColliderEnabled(s.ball, false);
    s.world.DestroyCollider(other);
    EXPECT_EQ(s.StepEvents(), Events{});
    EXPECT_EQ(s.world.touchingPairCount(), 0u);

    // Re-enabled inside: a fresh enter, as for any object activated inside a trigger.
    s.world.SetColliderEnabled(s.ball, true);
    EXPECT_EQ(s.StepEvents(), Events{"B 0-1 T"});
    // The destroyed collider's id is refused, even once its slot is reused.
    ColliderId reused = s.Sphere({30, 0, 0}, 0.1f);
    EXPECT_EQ(reused.index, other.index);
    EXPECT_FALSE(s.world.IsValid(other));
    s.world.SetColliderFrame(other, {0, 0, 0}, {}, {1, 1, 1});
    EXPECT_EQ(s.StepEvents(), Events{"S 0-1 T"});
}

TEST(TriggerEvents, OrderFollowsCreationNotSlots) {
    TestWorld w;
    ColliderId early = w.Sphere({0, 0, 0}, 0.5f); // slot 0
    w.Box({0, 0, 0}, {2, 2, 2}, true);            // slot 1
    w.Sphere({0.2f, 0, 0}, 0.5f);                 // slot 2
    w.Box({0, 0.1f, 0}, {2, 2, 2}, true);         // slot 3, trigger-trigger pairs count too
    EXPECT_EQ(w.StepEvents(), (Events{"B 0-1 T", "B 0-3 T", "B 1-2 T", "B 1-3 T", "B 2-3 T"}));
    // Slot 0 is reused by the newest collider, which sorts after every older one.
    w.world.DestroyCollider(early);
    ColliderId newest = w.Sphere({0, 0, 0}, 0.5f);
    ASSERT_EQ(newest.index, 0u);
    EXPECT_EQ(w.StepEvents(), (Events{"S 1-2 T", "S 1-3 T", "B 1-0 T", "S 2-3 T", "B 3-0 T"}));
}

TEST(TriggerEvents, LayerMatrixAndIgnoredPairsFilterWhileTouching) {
    TriggerScene s;
    s.world.SetLayer(s.ball, 4);
    s.world.SetLayer(s.trigger, 3);
    s.world.SetLayerCollision(3, 4, false);
    s.MoveBall({0, 0, 0});
    EXPECT_EQ(s.StepEvents(), Events{});
    s.world.SetLayerCollision(3, 4, true);
    EXPECT_EQ(s.StepEvents(), Events{"B 0-1 T"});
    // Switching a touching pair off is an ordinary exit: both colliders still exist.
    s.world.IgnoreCollision(s.trigger, s.ball);
    EXPECT_EQ(s.StepEvents(), Events{"E 0-1 T"});
    s.world.IgnoreCollision(s.trigger, s.ball, false);
    EXPECT_EQ(s.StepEvents(), Events{"B 0-1 T"});
    s.world.SetLayer(s.ball, 3);
    s.world.SetLayerCollision(3, 3, false);
    EXPECT_EQ(s.StepEvents(), Events{"E 0-1 T"});
}

TEST(TriggerEvents, SameOwnerOrSameBodyNeverPair) {
    TestWorld w;
    ColliderDesc d;
    d.shape = ShapeDesc::Sphere(1);
    d.isTrigger = true;
    d.ownerKey = 7;
    w.world.CreateCollider(d);
    w.world.CreateCollider(d);
    BodyDesc bd;
    bd.useGravity = false;
    BodyId body = w.world.CreateBody(bd);
    d.ownerKey = 0;
    d.body = body;
    d.position = {0, 10, 0};
    w.world.CreateCollider(d);
    d.isTrigger = false;
    w.world.CreateCollider(d);
    EXPECT_EQ(w.StepEvents(), Events{});
}

TEST(ContactEvents, ARestingBodyKeepsOneContactWithPointsUntilLifted) {
    TestWorld w;
    w.Box({0, -0.5f, 0}, {20, 1, 20}); // slot 0: ground with its top at y = 0
    ColliderId box;
    BodyId body = w.Body({0, 0.6f, 0}, ShapeDesc::Box({1, 1, 1}), BodyType::Dynamic, &box);
    std::vector<std::string> all;
    int begins = 0, ends = 0;
    for (int i = 0; i < 100; ++i) {
        for (const std::string& e : w.StepEvents()) {
            begins += e[0] == 'B';
            ends += e[0] == 'E';
        }
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 0);
    ASSERT_EQ(w.world.events().size(), 1u);
    const PairEvent& stay = w.world.events()[0];
    EXPECT_EQ(stay.type, PairEventType::Stay);
    EXPECT_FALSE(stay.isTrigger);
    EXPECT_EQ(stay.a.index, 0u);
    EXPECT_EQ(stay.b, box);
    ASSERT_GE(stay.pointCount, 1u);
    for (uint32_t i = 0; i < stay.pointCount; ++i) {
        const ContactPoint& p = w.world.contactPoints()[stay.firstPoint + i];
        // Normal from b (the box) towards a (the ground): down.
        ExpectNear(p.normal, {0, -1, 0}, 1e-3f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
        EXPECT_LE(std::fabs(p.point.x), 0.51f);
    }
    EXPECT_NEAR(w.world.bodyPosition(body).y, 0.5f, 0.02f);
    w.world.SetBodyPose(body, {0, 5, 0}, {});
    EXPECT_EQ(w.StepEvents(), Events{"E 0-1 C"});
}

TEST(ContactEvents, OnlyPairsWithADynamicBodyMakeContacts) {
    TestWorld w;
    w.Box({0, 0, 0}, {2, 2, 2});                                        // static
    w.Body({0.5f, 0, 0}, ShapeDesc::Sphere(0.5f), BodyType::Kinematic); // kinematic
    w.Box({0, 0.5f, 0}, {1, 1, 1});                                     // another static
    EXPECT_EQ(w.StepEvents(), Events{});
    // A body moved by setting its pose, with gravity off, still reports contacts (the runner's
    // player is such a body).
    BodyDesc bd;
    bd.useGravity = false;
    bd.position = {20, 0, 0};
    BodyId player = w.world.CreateBody(bd);
    ColliderDesc cd;
    cd.shape = ShapeDesc::Sphere(0.5f);
    cd.body = player;
    w.world.CreateCollider(cd); // slot 3 (slot 1 is the kinematic body's sphere)
    EXPECT_EQ(w.StepEvents(), Events{});
    w.world.SetBodyPose(player, {0, 0, -1.2f}, {});
    EXPECT_EQ(w.StepEvents(), Events{"B 0-3 C"});
}

TEST(ContactEvents, SwitchingTheTriggerFlagWhileTouchingChangesThePairKind) {
    TriggerScene s;
    s.MoveBall({0, 0, 0});
    EXPECT_EQ(s.StepEvents(), Events{"B 0-1 T"});
    s.world.SetTrigger(s.trigger, false);
    BodyDesc bd;
    bd.useGravity = false;
    BodyId body = s.world.CreateBody(bd);
    s.world.SetColliderBody(s.ball, body);
    s.world.SetColliderFrame(s.ball, {0, 0, 0}, {}, {1, 1, 1});
    EXPECT_EQ(s.StepEvents(), (Events{"E 0-1 T", "B 0-1 C"}));
}
