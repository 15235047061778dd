// Ids, layers, shapes set at run time, refused input.

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace PhysicsTest;

// Drives the physics world through a fresh test world per case and checks what it answers when ids
// go stale, shapes and frames change between steps, or input is refused. Overlap changes are read
// as event strings after a step, sizes through collider bounds, and refusals by counting collected
// errors, so one extra report fails a case. Here ids outlive their collider and body: writes
// through them are ignored and reads give null or zero, without an error.
TEST(PhysicsWorld, StaleAndNullIdsAreHarmless) {
    TestWorld w;
    ColliderId c = w.Sphere({0, 0, 0}, 1);
    BodyId b = w.Body({5, 0, 0}, ShapeDesc::Sphere(1));
    w.world.DestroyCollider(c);
    w.world.DestroyBody(b);
    w.world.DestroyCollider(c); // twice
    w.world.DestroyBody(b);
    w.world.SetColliderFrame(c, {1, 1, 1}, {}, {1, 1, 1});
    w.world.SetVelocity(b, {1, 0, 0});
    EXPECT_FALSE(w.world.IsValid(ColliderId{}));
    EXPECT_FALSE(w.world.IsValid(BodyId{}));
    EXPECT_EQ(w.world.shape(c), nullptr);
    EXPECT_EQ(w.world.velocity(b), Vector3{});
    ColliderId again = w.Sphere({0, 0, 0}, 1);
    // The freed slot is used again, so the index alone cannot tell old from new; the changed
    // generation is what keeps the stale id from reaching the new collider.
    EXPECT_EQ(again.index, c.index);
    EXPECT_NE(again.generation, c.generation);
    EXPECT_TRUE(w.errors.empty());
}

TEST(PhysicsWorld, ShapeSizeAndCentreChangeAtRunTime) {
    TestWorld w;
    ColliderId zone = w.Box({0, 0, 0}, {1, 1, 1}, true);
    w.Sphere({3, 0, 0}, 0.5f);
    EXPECT_EQ(w.StepEvents(), Events{});
    w.world.SetShape(zone, ShapeDesc::Box({1, 1, 1}, {2, 0, 0})); // centre moved next to it
    EXPECT_EQ(w.StepEvents(), Events{"B 0-1 T"});
    w.world.SetShape(zone, ShapeDesc::Box({0, 1, 1})); // zero thickness, back at the origin
    // The end event also shows that a flat box is accepted: had it been refused, the zone would
    // still sit beside the sphere.
    EXPECT_EQ(w.StepEvents(), Events{"E 0-1 T"});
    // Scale grows the shape too.
    w.world.SetColliderFrame(zone, {0, 0, 0}, {}, {1, 1, 6});
    // The stretch is along z while the sphere lies along x, so nothing begins until the x scale
    // grows below.
    w.world.SetShape(zone, ShapeDesc::Box({1, 1, 1}));
    EXPECT_EQ(w.StepEvents(), Events{});
    w.world.SetColliderFrame(zone, {0, 0, 0}, {}, {6, 1, 1});
    EXPECT_EQ(w.StepEvents(), Events{"B 0-1 T"});
}

TEST(PhysicsWorld, CollidersOfOneSizeResizeAlone) {
    // Equal primitives share one backend shape; changing one collider's size or scale must
    // leave the others as they were.
    TestWorld w;
    ColliderId a = w.Sphere({0, 0, 0}, 0.5f);
    ColliderId b = w.Sphere({10, 0, 0}, 0.5f);
    ColliderId c = w.Sphere({20, 0, 0}, 0.5f);
    w.world.SetShape(a, ShapeDesc::Sphere(2));
    w.world.SetColliderFrame(c, {20, 0, 0}, {}, {3, 3, 3});
    Vector3 lo, hi;
    w.world.colliderBounds(a, lo, hi);
    // Width is twice the radius times the scale: a gives 2 x 2 = 4, b keeps 2 x 0.5 = 1, c gives 2
    // x 0.5 x 3 = 3.
    EXPECT_NEAR(hi.x - lo.x, 4.0f, 0.05f);
    w.world.colliderBounds(b, lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 0.05f);
    w.world.colliderBounds(c, lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 3.0f, 0.05f);
}

TEST(PhysicsWorld, BadShapesAndFramesAreRefusedAndTheOldOnesKept) {
    TestWorld w;
    ColliderId zone = w.Box({0, 0, 0}, {2, 2, 2});
    auto badMesh = std::make_shared<MeshData>();
    badMesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 7 points past the three vertices.
    badMesh->indices = {0, 1, 7};
    auto badField = std::make_shared<HeightfieldData>();
    badField->samplesX = 2;
    badField->samplesZ = 2;
    // A 2 x 2 grid needs four heights; this has three.
    badField->heights = {0, 0, 0};
    w.world.SetShape(zone, ShapeDesc::Mesh(badMesh));
    w.world.SetShape(zone, ShapeDesc::Heightfield(badField));
    w.world.SetShape(zone, ShapeDesc::Sphere(NAN));
    w.world.SetColliderFrame(zone, {0, INFINITY, 0}, {}, {1, 1, 1});
    ColliderDesc d;
    d.layer = 32;
    EXPECT_TRUE(w.world.CreateCollider(d).isNull());
    // Back to a valid layer, so the NaN position is the only reason left to refuse.
    d.layer = 0;
    d.position = {NAN, 0, 0};
    EXPECT_TRUE(w.world.CreateCollider(d).isNull());
    // Three shapes, one frame and two creations: one error each.
    EXPECT_EQ(w.errors.size(), 6u);
    EXPECT_EQ(w.world.shape(zone)->type, ShapeType::Box);
    std::array<ColliderId, 2> out;
    EXPECT_EQ(w.world.OverlapSphere({0, 0.9f, 0}, 0.2f, out), 1);
    w.world.Step(NAN);
    w.world.Step(0);
    EXPECT_EQ(w.errors.size(), 8u);
}

TEST(PhysicsWorld, MeshAndHeightfieldCollidersStayStatic) {
    TestWorld w;
    BodyDesc bd;
    BodyId body = w.world.CreateBody(bd);
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh->indices = {0, 1, 2};
    ColliderDesc d;
    d.shape = ShapeDesc::Mesh(mesh);
    d.body = body;
    ColliderId c = w.world.CreateCollider(d);
    EXPECT_TRUE(w.world.IsValid(c));
    // The collider is still made, but its wish for a body is dropped with one error.
    EXPECT_TRUE(w.world.colliderBody(c).isNull());
    EXPECT_EQ(w.errors.size(), 1u);
}
