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

TEST(TriggerEvents, BoxesAndSpheresTouchBoxesWithinTheContactOffset) {
    // Overlapping boxes take the box routine and boxes apart the general one; spheres are
    // measured exactly against the box, whose edges are sharp. Both sides of the contact
    // offset must be seen. Edge on, a box's edge is rounded by its margin, so only overlap
    // counts between two boxes there.
    struct Case {
        bool sphere;
        float gap;
        bool edgeOn;
        bool touches;
    };
    const Case cases[] = {
        {false, -0.3f, false, true},  {false, 0.0f, false, true},  {false, 0.005f, false, true},
        {false, 0.05f, false, false}, {false, -0.2f, true, true},  {false, 0.05f, true, false},
        {true, -0.3f, false, true},   {true, 0.005f, false, true}, {true, 0.05f, false, false},
        {true, -2.0f, false, true},   {true, 0.005f, true, true},  {true, 0.05f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sphere ? "sphere" : "box") + " gap " + std::to_string(c.gap) +
                     (c.edgeOn ? " edge on" : " face on"));
        for (bool triggerFirst : {true, false}) {
            TestWorld w;
            const auto trigger = [&] { w.Box({0, 0, 0}, {2, 2, 2}, true); }; // faces at ±1
            if (triggerFirst)
                trigger();
            if (c.sphere) {
                // Edge on: towards the box's edge along the diagonal of x and z.
                const Vector3 dir = c.edgeOn ? Vector3{1, 0, 1}.normalized() : Vector3{1, 0, 0};
                const Vector3 surface = c.edgeOn ? Vector3{1, 0, 1} : Vector3{1, 0, 0};
                w.Sphere(surface + dir * (0.5f + c.gap), 0.5f);
            } else {
                const Quaternion rotation = c.edgeOn ? Quaternion::Euler(0, 45, 0) : Quaternion{};
                const float reach = c.edgeOn ? std::sqrt(2.0f) : 1.0f;
                w.Box({1 + reach + c.gap, 0, 0}, {2, 2, 2}, false, 0, rotation);
            }
            if (!triggerFirst)
                trigger();
            EXPECT_EQ(w.StepEvents(), c.touches ? Events{"B 0-1 T"} : Events{});
        }
    }
}

TEST(TriggerEvents, SpheresAndCapsulesTouchASphereWithinTheContactOffset) {
    // Measured exactly: centre to centre, or to the capsule's core segment (side and cap).
    enum class Kind { Sphere, CapsuleSide, CapsuleCap };
    struct Case {
        Kind kind;
        float gap;
        bool touches;
    };
    const Case cases[] = {
        {Kind::Sphere, -0.3f, true},       {Kind::Sphere, 0.005f, true},
        {Kind::Sphere, 0.05f, false},      {Kind::CapsuleSide, -0.3f, true},
        {Kind::CapsuleSide, 0.005f, true}, {Kind::CapsuleSide, 0.05f, false},
        {Kind::CapsuleCap, 0.005f, true},  {Kind::CapsuleCap, 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(int(c.kind)) + " gap " + std::to_string(c.gap));
        for (bool triggerFirst : {true, false}) {
            TestWorld w;
            const auto trigger = [&] { w.Sphere({0, 0, 0}, 1, true); };
            if (triggerFirst)
                trigger();
            ColliderDesc d;
            switch (c.kind) {
            case Kind::Sphere:
                d.shape = ShapeDesc::Sphere(0.5f);
                d.position = {1.5f + c.gap, 0, 0};
                break;
            case Kind::CapsuleSide: // upright beside the sphere
                d.shape = ShapeDesc::Capsule(0.5f, 3);
                d.position = {1.5f + c.gap, 0.7f, 0};
                break;
            case Kind::CapsuleCap: // upright above it, cap down
                d.shape = ShapeDesc::Capsule(0.5f, 3);
                d.position = {0, 1 + 1.5f + c.gap, 0};
                break;
            }
            w.world.CreateCollider(d);
            if (!triggerFirst)
                trigger();
            EXPECT_EQ(w.StepEvents(), c.touches ? Events{"B 0-1 T"} : Events{});
        }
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
    // Boxes and spheres, created before or after the ground: the pair's order flips, and the
    // points and normals must follow it.
    for (bool sphere : {false, true}) {
        for (bool groundFirst : {true, false}) {
            SCOPED_TRACE(std::string(sphere ? "sphere" : "box") +
                         (groundFirst ? ", ground first" : ", ground last"));
            TestWorld w;
            ColliderId ground;
            if (groundFirst)
                ground = w.Box({0, -0.5f, 0}, {20, 1, 20}); // top at y = 0
            ColliderId shape;
            BodyId body =
                w.Body({0, 0.6f, 0}, sphere ? ShapeDesc::Sphere(0.5f) : ShapeDesc::Box({1, 1, 1}),
                       BodyType::Dynamic, &shape);
            if (!groundFirst)
                ground = w.Box({0, -0.5f, 0}, {20, 1, 20});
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
            EXPECT_EQ(stay.a, groundFirst ? ground : shape);
            EXPECT_EQ(stay.b, groundFirst ? shape : ground);
            ASSERT_GE(stay.pointCount, 1u);
            for (uint32_t i = 0; i < stay.pointCount; ++i) {
                const ContactPoint& p = w.world.contactPoints()[stay.firstPoint + i];
                // The normal points from b towards a: down when the resting body is b.
                ExpectNear(p.normal, {0, groundFirst ? -1.0f : 1.0f, 0}, 1e-3f);
                EXPECT_NEAR(p.point.y, 0.0f, 0.02f);
                EXPECT_LE(std::fabs(p.point.x), 0.51f);
            }
            EXPECT_NEAR(w.world.bodyPosition(body).y, 0.5f, 0.02f);
            w.world.SetBodyPose(body, {0, 5, 0}, {});
            EXPECT_EQ(w.StepEvents().size(), 1u); // the end
        }
    }
}

TEST(ContactEvents, SphereAndCapsuleContactsPointFromBTowardsA) {
    // A floating body just inside a static sphere: the contact lies between the surfaces and its
    // normal points from b towards a, whichever was created first.
    for (bool capsule : {false, true}) {
        for (bool staticFirst : {true, false}) {
            SCOPED_TRACE(std::string(capsule ? "capsule" : "sphere") +
                         (staticFirst ? ", static first" : ", static last"));
            TestWorld w;
            const auto ball = [&] { return w.Sphere({0, 0, 0}, 1); };
            ColliderId fixed;
            if (staticFirst)
                fixed = ball();
            BodyDesc bd;
            bd.useGravity = false;
            bd.position = {1.48f, 0, 0}; // 0.02 deep
            BodyId body = w.world.CreateBody(bd);
            ColliderDesc d;
            d.shape = capsule ? ShapeDesc::Capsule(0.5f, 2) : ShapeDesc::Sphere(0.5f);
            d.body = body;
            ColliderId moving = w.world.CreateCollider(d);
            if (!staticFirst)
                fixed = ball();
            w.world.Step(k_Dt);
            ASSERT_EQ(w.world.events().size(), 1u);
            const PairEvent& begin = w.world.events()[0];
            EXPECT_EQ(begin.a, staticFirst ? fixed : moving);
            ASSERT_GE(begin.pointCount, 1u);
            const ContactPoint& p = w.world.contactPoints()[begin.firstPoint];
            ExpectNear(p.normal, {staticFirst ? -1.0f : 1.0f, 0, 0}, 1e-3f);
            ExpectNear(p.point, {0.99f, 0, 0}, 0.02f);
            EXPECT_NEAR(p.separation, -0.02f, 0.005f);
        }
    }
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
