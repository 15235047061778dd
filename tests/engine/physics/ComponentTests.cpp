// The component glue: colliders, rigidbodies and character controllers on scene objects,
// hooks delivered through the engine, and the static queries.

#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

/// Writes every physics hook it receives to a shared journal: "<object>.<tag> Enter <other>".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag = "r")
        : m_journal(journal), m_tag(std::move(tag)) {}
    // Read after the entry is written, so a hook that throws still leaves its line in the journal.
    bool throwOnEnter = false;
    // Overwritten by each collision enter and left alone by the exit, so tests can still read it
    // many steps after the impact.
    Collision lastCollision;

protected:
    void OnTriggerEnter(Collider& o) override {
        Write("TriggerEnter", o);
        if (throwOnEnter)
            throw std::runtime_error("boom");
    }
    void OnTriggerStay(Collider& o) override { Write("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Write("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        Write("CollisionEnter", *c.collider);
        lastCollision = c;
    }
    // There is no override for collision stays, so a body resting for many steps adds nothing
    // between its enter and its exit.
    void OnCollisionExit(const Collision& c) override { Write("CollisionExit", *c.collider); }

private:
    void Write(const char* what, Collider& other) {
        m_journal.push_back(sceneObject().name + "." + m_tag + " " + what + " " +
                            other.sceneObject().name);
    }
    std::vector<std::string>& m_journal;
    std::string m_tag;
};

using Journal = std::vector<std::string>;

// All recorders of a test write to the one journal, so the order of its entries is the order in
// which the hooks were delivered across objects.
class PhysicsComponents : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    Journal journal;

    /// One fixed step per frame of exactly the fixed step length.
    void Steps(int n) { tw.StepFrames(n, Time::fixedDeltaTime()); }
    // Hands over the entries so far and leaves the journal empty. The vector itself stays in
    // place, so the references held by the recorders remain valid.
    Journal Take() { return std::exchange(journal, {}); }
    // The size is the full edge length: {2, 2, 2} around the origin has its faces at -1 and 1. The
    // recorder keeps its default tag, hence "zone.r" in the expected entries.
    SceneObject& Zone(const char* name, Vector3 at, Vector3 size) {
        SceneObject& o = CreateObject(name);
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(true);
        o.AddComponent<Recorder>(journal);
        return o;
    }
    // A solid sphere without a rigidbody. Tests move it through its transform, and the next fixed
    // step picks up the new place.
    SceneObject& Ball(const char* name, Vector3 at, float radius = 0.5f) {
        SceneObject& o = CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        o.AddComponent<Recorder>(journal);
        return o;
    }
};

} // namespace

TEST_F(PhysicsComponents, TriggerHooksReachEveryComponentOfBothObjects) {
    Zone("zone", {0, 0, 0}, {2, 2, 2});
    SceneObject& ball = Ball("ball", {0, 0, 0});                      // created inside
    ball.AddComponent<Recorder>(journal, "second").SetEnabled(false); // disabled ones too
    Steps(1);
    // The zone was created first, so its side is told first. Within the ball, the recorders hear
    // in the order they were added.
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerEnter ball", "ball.r TriggerEnter zone",
                               "ball.second TriggerEnter zone"}));
    Steps(1);
    EXPECT_EQ(Take().size(), 3u);             // stays
    ball.transform().SetPosition({10, 0, 0}); // teleported out by its transform
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerExit ball", "ball.r TriggerExit zone",
                               "ball.second TriggerExit zone"}));
}

TEST_F(PhysicsComponents, DeactivatedOrDestroyedObjectsLeaveWithoutAnExit) {
    Zone("zone", {0, 0, 0}, {2, 2, 2});
    SceneObject& a = Ball("a", {0, 0, 0});
    SceneObject& b = Ball("b", {0, 0.5f, 0});
    Steps(1);
    Take();
    a.SetActive(false);
    Destroy(b); // pending until the end of the frame: no further events
    Steps(1);
    EXPECT_EQ(Take(), Journal{});
    // The destruction of b is complete by now. A second step checks that neither this nor the
    // deactivation produces a late exit.
    Steps(1);
    EXPECT_EQ(Take(), Journal{});
    // Activated inside: a fresh enter.
    a.SetActive(true);
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerEnter a", "a.r TriggerEnter zone"}));
}

TEST_F(PhysicsComponents, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    // The message contains the qualified class name, so renaming Recorder or moving it out of the
    // anonymous namespace changes the expected text.
    tw.ExpectError("[ENGINE] OnTriggerEnter of zone ((anonymous namespace)::Recorder) threw: boom");
    SceneObject& zone = Zone("zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<Recorder>()->throwOnEnter = true;
    Ball("ball", {0, 0, 0});
    Steps(1);
    // The zone's entry is there because Recorder writes before it throws. The ball's entry shows
    // that delivery went on after the exception.
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerEnter ball", "ball.r TriggerEnter zone"}));
    EXPECT_TRUE(tw.log().Contains("boom"));
}

TEST_F(PhysicsComponents, ARigidbodyFallsOntoTheGroundAndBothSidesHearIt) {
    SceneObject& ground = CreateObject("ground");
    // A box of height 1 centred at -0.5 has its top at y = 0, so the unit crate comes to rest with
    // its centre at 0.5.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    auto& groundRecorder = ground.AddComponent<Recorder>(journal);
    SceneObject& crate = CreateObject("crate");
    crate.transform().SetPosition({0, 2, 0});
    crate.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    auto& crateRecorder = crate.AddComponent<Recorder>(journal);
    Steps(50);
    // Fifty steps give one enter per side and no exit, so the contact must hold without a break
    // once the crate has landed.
    EXPECT_EQ(Take(), (Journal{"ground.r CollisionEnter crate", "crate.r CollisionEnter ground"}));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
    // Normals point from the other collider towards the receiver.
    ASSERT_GT(crateRecorder.lastCollision.contactCount(), 0);
    EXPECT_NEAR(crateRecorder.lastCollision.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(groundRecorder.lastCollision.contacts[0].normal.y, -1.0f, 1e-3f);
    // Each side is given the other's rigidbody: the ground, which has none itself, receives the
    // crate's.
    EXPECT_EQ(groundRecorder.lastCollision.rigidbody, &body);
    // The sign is that of the receiver's motion relative to the other collider. The value is from
    // the impact, since the body is almost at rest by now.
    EXPECT_LT(crateRecorder.lastCollision.relativeVelocity.y, -3.0f); // it was falling
    // Picked up by code: a teleport, and the contact ends.
    crate.transform().SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"ground.r CollisionExit crate", "crate.r CollisionExit ground"}));
    // The body restarts from the new place with almost no speed, so one step of gravity moves it
    // by less than the tolerance.
    EXPECT_NEAR(crate.transform().position().y, 5.0f, 0.01f);
}

TEST_F(PhysicsComponents, ChildCollidersRideTheirRigidbodyAndTellIt) {
    Zone("zone", {0, 0, 10}, {2, 2, 2});
    SceneObject& player = CreateObject("player");
    auto& body = player.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    player.AddComponent<Recorder>(journal);
    SceneObject& sensor = player.CreateChild("sensor");
    sensor.transform().SetLocalPosition({0, 0, 1});
    // The zone is a trigger as well: two triggers still form a pair and report it.
    sensor.AddComponent<SphereCollider>().SetTrigger(true);
    body.SetVelocity({0, 0, 20}); // reaches the zone within half a second
    // 25 steps are half a second, which at 20 units a second is 10 units. The sensor starts at z =
    // 1 and ends near 11, past the zone's near face at 9.
    Steps(25);
    const Journal j = Take();
    // Stays follow the enter for as long as the overlap lasts, so only the first two entries are
    // fixed.
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "zone.r TriggerEnter sensor");
    // The sensor has no recorder of its own. The rigidbody's object hears for its child's
    // collider, while the zone is told of the sensor and not of the player.
    EXPECT_EQ(j[1], "player.r TriggerEnter zone");
    EXPECT_EQ(sensor.GetComponent<SphereCollider>()->attachedRigidbody(), &body);
    EXPECT_GT(sensor.transform().position().z, 9.0f);
}

TEST_F(PhysicsComponents, QueriesReturnComponentsAndHonourLayerNames) {
    LayerMask::SetLayerName(9, "Enemy");
    SceneObject& enemy = Ball("enemy", {0, 0, 5});
    enemy.layer = LayerMask::NameToLayer("Enemy");
    SceneObject& wall = CreateObject("wall");
    wall.transform().SetPosition({0, 0, 8});
    auto& wallBox = wall.AddComponent<BoxCollider>();
    Steps(1); // layers and transforms are synced by the fixed step
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, enemy.GetComponent<SphereCollider>());
    EXPECT_EQ(hit.transform(), &enemy.transform());
    // The enemy's centre is at 5 and its radius is 0.5, so the ray meets its surface at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    const int32_t notEnemy = ~int32_t(LayerMask::GetMask({"Enemy"}));
    // The ray runs through the enemy, whose layer is masked out, and reports the wall behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, notEnemy));
    EXPECT_EQ(hit.collider, &wallBox);
    std::array<Collider*, 1> one;
    // The sphere spans z from 4.5 to 8.5 and reaches both the enemy and the wall. The result
    // counts what was written, so an array of one gives 1.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 6.5f}, 2, one), 1);
    EXPECT_EQ(one[0], enemy.GetComponent<SphereCollider>()); // the earlier created
    std::array<Collider*, 8> eight;
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 6.5f}, {0.5f, 0.5f, 2}, eight,
                                          Quaternion::identity(),
                                          int32_t(LayerMask::GetMask({"Enemy"}))),
              1);
    std::array<RaycastHit, 4> hits;
    // A sphere cast that starts inside the enemy reports it at distance 0.
    ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 5}, 0.2f, {0, 0, 1}, hits, 10), 2);
    EXPECT_EQ(hits[0].collider, enemy.GetComponent<SphereCollider>());
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, &wallBox);
    // Sizes change at run time.
    wallBox.SetSize({1, 1, 5});
    // No step runs after the resize, so queries must see the new size at once. The direction has
    // length 2, yet the distance is in world units: the wall now starts at 8 - 2.5 = 5.5, not at
    // 2.75 direction lengths.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 2}), hit, 100, notEnemy));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_EQ(wallBox.bounds().min(), (Vector3{-0.5f, -0.5f, 5.5f}));
}

TEST_F(PhysicsComponents, CharacterControllerWalksAndEntersTriggers) {
    SceneObject& ground = CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    Zone("zone", {3, 1, 0}, {1, 2, 1});
    SceneObject& hero = CreateObject("hero");
    hero.transform().SetPosition({0, 0.2f, 0});
    hero.transform().SetRotation(Quaternion::Euler(0, 90, 30)); // never tilts the capsule
    auto& cc = hero.AddComponent<CharacterController>();
    // Raising the centre by 1 puts the foot of the capsule at the object's origin, so at rest the
    // origin is just the skin width above the ground.
    cc.SetCenter({0, 1, 0});
    hero.AddComponent<Recorder>(journal);
    // Ten moves ask for 1 unit down where only about 0.2 is free, so the ground has to stop them.
    // Move acts at once, with no step in between.
    for (int i = 0; i < 10; ++i)
        cc.Move({0, -0.1f, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(hero.transform().position().y, cc.skinWidth(), 2e-3f);
    for (int i = 0; i < 60; ++i) {
        // The motion is in world axes: 60 moves of 0.1 end at x = 6 although the hero is turned by
        // 90 degrees. The small downward part keeps it on the ground.
        cc.Move({0.1f, -0.05f, 0});
        Steps(1);
    }
    EXPECT_NEAR(hero.transform().position().x, 6.0f, 1e-2f);
    const Journal j = Take();
    // The hero takes several steps to cross the zone and each one records stays, so the test
    // searches for the enter and exit instead of comparing the whole journal.
    EXPECT_NE(std::find(j.begin(), j.end(), "hero.r TriggerEnter zone"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "hero.r TriggerExit zone"), j.end());
    // Teleported by its transform, it moves on from there.
    hero.transform().SetPosition({-10, 0.01f, 0});
    cc.Move({0, -0.1f, 0});
    // Had the controller kept its own earlier position, this move would have brought the hero back
    // to x = 6.
    EXPECT_NEAR(hero.transform().position().x, -10.0f, 1e-4f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(PhysicsComponents, RigidbodySettingsAndRefusals) {
    // The calls below raise these three in the reverse order: velocity, position, mass.
    tw.ExpectError("[PHYSICS] Rigidbody mass refused: it must be positive and finite.");
    tw.ExpectError("[PHYSICS] Rigidbody position refused: non-finite value.");
    tw.ExpectError("[PHYSICS] Rigidbody velocity refused: non-finite value.");
    SceneObject& o = CreateObject("o");
    o.AddComponent<SphereCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    body.SetVelocity({NAN, 0, 0});
    body.SetPosition({INFINITY, 0, 0});
    body.SetMass(-1);
    // A refused value leaves the earlier one in force: the velocity set just before, and the
    // default mass of 1.
    EXPECT_EQ(body.velocity(), (Vector3{1, 0, 0}));
    EXPECT_EQ(body.mass(), 1.0f);
    EXPECT_TRUE(tw.log().Contains("[PHYSICS] Rigidbody velocity refused"));
    Steps(50);
    // 50 steps of 0.02 at 1 unit a second give 1. The refused position has left no trace either.
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
    body.SetKinematic(true);
    body.MovePosition({3, 0, 0});
    Steps(1);
    EXPECT_NEAR(o.transform().position().x, 3.0f, 1e-4f);
    // The kinematic move from 1 to 3 is carried out within one step, and the velocity reports it:
    // 2 units over the step length.
    EXPECT_NEAR(body.velocity().x, 2.0f / Time::fixedDeltaTime(), 1e-2f);
    // Disabled and enabled again, it comes back where its transform is.
    body.SetEnabled(false);
    o.transform().SetPosition({7, 0, 0});
    body.SetEnabled(true);
    // Checked without a step: enabling alone reads the transform.
    EXPECT_NEAR(body.position().x, 7.0f, 1e-4f);
}

TEST_F(PhysicsComponents, ASceneLoadStartsAFreshWorldWithTheSurvivors) {
    SceneRegistry::Register("PhysicsA", [] {
        SceneObject& keeper = CreateObject("keeper");
        keeper.AddComponent<SphereCollider>();
        DontDestroyOnLoad(keeper);
        // The offset is in the collider, not the object, which stays at the origin.
        CreateObject("local").AddComponent<BoxCollider>().SetCenter({0, 0, 3});
    });
    SceneRegistry::Register("PhysicsB", [] {});
    tw.world().LoadSceneNow("PhysicsA");
    std::array<Collider*, 4> out;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 1.5f}, 5, out), 2);
    // Unlike LoadSceneNow above, this load is only requested here, and the frame that follows
    // carries it out.
    SceneManager::LoadScene("PhysicsB");
    Steps(1);
    // An assertion that stops the test, because the next line reads out[0], which is filled only
    // if something was found.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 1.5f}, 5, out), 1);
    EXPECT_EQ(out[0]->sceneObject().name, "keeper");
}

TEST_F(PhysicsComponents, HooksReachComponentsAddedOrRemovedBetweenSteps) {
    Zone("zone", {0, 0, 0}, {2, 2, 2});
    SceneObject& player = CreateObject("player");
    player.AddComponent<Rigidbody>().SetKinematic(true);
    SceneObject& sensor = player.CreateChild("sensor");
    sensor.AddComponent<SphereCollider>();
    Steps(1);
    EXPECT_EQ(Take(), Journal{"zone.r TriggerEnter sensor"});
    auto& late = sensor.AddComponent<Recorder>(journal, "late");
    player.AddComponent<Recorder>(journal, "body"); // on the rigidbody's object
    Steps(1);
    // The order on the sensor's side is the collider's own object first, then the object of its
    // rigidbody.
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerStay sensor", "sensor.late TriggerStay zone",
                               "player.body TriggerStay zone"}));
    DestroyImmediate(late);
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerStay sensor", "player.body TriggerStay zone"}));
    // One added and one removed between two steps: as many components as before, and the
    // new one hears.
    auto& first = sensor.AddComponent<Recorder>(journal, "first");
    Steps(1);
    Take();
    sensor.AddComponent<Recorder>(journal, "second");
    // Removing after adding keeps the component count equal, so a listener list refreshed only
    // when the count changes would miss "second".
    DestroyImmediate(first);
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerStay sensor", "sensor.second TriggerStay zone",
                               "player.body TriggerStay zone"}));
}

namespace {

/// Destroys another collider at once when its object enters a trigger.
class ColliderDestroyer : public Component {
public:
    Ref<Collider> victim;

protected:
    void OnTriggerEnter(Collider&) override {
        // The reference yields null once the victim is gone, so later enters do nothing.
        if (Collider* v = victim.get())
            DestroyImmediate(*v);
    }
};

} // namespace

TEST_F(PhysicsComponents, AColliderDestroyedByAnEarlierHookOfTheStepHearsNoMore) {
    SceneObject& zone = Zone("zone", {0, 0, 0}, {2, 2, 2});
    Ball("a", {0, 0, 0});
    SceneObject& b = Ball("b", {0, 0.5f, 0});
    // The zone's pair with a comes before its pair with b, as a is older. The enter of a therefore
    // destroys b's collider while b's own enter is still to be delivered.
    zone.AddComponent<ColliderDestroyer>().victim = b.GetComponent<SphereCollider>();
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerEnter a", "a.r TriggerEnter zone"}));
    Steps(2);
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerStay a", "a.r TriggerStay zone",
                               "zone.r TriggerStay a", "a.r TriggerStay zone"}));
    std::array<Collider*, 4> out;
    // The object b still exists without its collider. The array has room for four, so a collider
    // left behind would show up as a third hit.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0.5f, 0}, 0.1f, out), 2); // zone and a
}

namespace {

/// Hears trigger stays only, through an intermediate base for StayHeir.
class StayListener : public Component {
public:
    explicit StayListener(Journal& journal) : m_journal(journal) {}

protected:
    void OnTriggerStay(Collider& o) override {
        m_journal.push_back(sceneObject().name + " stay " + o.sceneObject().name);
    }

private:
    Journal& m_journal;
};
// Overrides nothing itself, so its hook is found only if inherited overrides count.
class StayHeir : public StayListener {
public:
    using StayListener::StayListener;
};
class NoHooks : public Component {};

/// Hears collision stays only, counting them and the contacts of the last one.
class ContactStayCounter : public Component {
public:
    int stays = 0;
    int lastContacts = 0;

protected:
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        lastContacts = c.contactCount();
    }
};

} // namespace

TEST_F(PhysicsComponents, EachPhysicsHookGoesOnlyToTypesThatOverrideIt) {
    constexpr uint8_t stay = PhysicsHookBit(PhysicsHook::TriggerStay);
    SceneObject& zone = CreateObject("zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);
    auto& silent = zone.AddComponent<NoHooks>();
    auto& listener = zone.AddComponent<StayListener>(journal);
    auto& heir = zone.AddComponent<StayHeir>(journal);
    EXPECT_EQ(silent.physicsHooks(), 0);
    EXPECT_EQ(box.physicsHooks(), 0) << "colliders hear none of their own hooks";
    EXPECT_EQ(listener.physicsHooks(), stay);
    EXPECT_EQ(heir.physicsHooks(), stay); // overridden through its base
    // This check also adds the zone's recorder, after both stay listeners, and the journals below
    // depend on that place. The mask has six hook bits, and Recorder overrides all but the
    // collision stay.
    EXPECT_EQ(zone.AddComponent<Recorder>(journal).physicsHooks(),
              0x3f & ~PhysicsHookBit(PhysicsHook::CollisionStay));
    SceneObject& ball = Ball("ball", {0, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerEnter ball", "ball.r TriggerEnter zone"}));
    // Stays every step, in component order, while the enter and exit skip the stay listeners.
    Steps(2);
    // The listener and its heir write the same text, hence the doubled entry. Each row is one
    // step.
    const Journal twoStays{
        "zone stay ball", "zone stay ball", "zone.r TriggerStay ball", "ball.r TriggerStay zone",
        "zone stay ball", "zone stay ball", "zone.r TriggerStay ball", "ball.r TriggerStay zone"};
    EXPECT_EQ(Take(), twoStays);
    // A stay listener added between steps, on an object that had none, hears the next one.
    ball.AddComponent<StayHeir>(journal);
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone stay ball", "zone stay ball", "zone.r TriggerStay ball",
                               "ball.r TriggerStay zone", "ball stay zone"}));
    ball.transform().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"zone.r TriggerExit ball", "ball.r TriggerExit zone"}));
}

TEST_F(PhysicsComponents, CollisionStaysReachTheirListenerEveryStepInContact) {
    SceneObject& ground = CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    SceneObject& crate = CreateObject("crate");
    // The crate's underside is at 0.49 - 0.5 = -0.01, slightly inside the ground, so the very
    // first step reports the contact.
    crate.transform().SetPosition({0, 0.49f, 0}); // resting on the ground from the first step
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    auto& counter = crate.AddComponent<ContactStayCounter>();
    Steps(1);
    EXPECT_EQ(counter.stays, 0); // that was the enter
    Steps(10);
    EXPECT_EQ(counter.stays, 10);
    EXPECT_GT(counter.lastContacts, 0);
    // Heard on the ground's side too once it has a listener.
    auto& groundCounter = ground.AddComponent<ContactStayCounter>();
    Steps(3);
    EXPECT_EQ(counter.stays, 13);
    // The contact is already old when this listener arrives, so it counts only the three steps
    // since then, while the crate's goes from 10 to 13.
    EXPECT_EQ(groundCounter.stays, 3);
}
