// Colliders and rigidbodies keep their physics objects while disabled (a pooled object going
// back to its pool) and get them back when enabled: they must then behave as new ones.

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Turns physics callbacks into lines such as "ball CollisionEnter ground": the owner's name, the
// event, then the other object's name. Trigger exits are not overridden, so they never show up in
// a journal. The journal is held by reference, so listeners on several objects can write to one
// list in callback order.
class Listener : public Component {
public:
    explicit Listener(Journal& journal) : m_journal(journal) {}

protected:
    void OnTriggerEnter(Collider& o) override { Write("TriggerEnter", o); }
    void OnCollisionEnter(const Collision& c) override { Write("CollisionEnter", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Write("CollisionExit", *c.collider); }

private:
    void Write(const char* what, Collider& other) {
        m_journal.push_back(sceneObject().name + " " + what + " " + other.sceneObject().name);
    }
    Journal& m_journal;
};

// Each test gets a fresh fixture, so the journal starts empty. The tests build objects, run frames
// with Steps and compare what Take returns with the exact list of events expected.
class KeptPhysics : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    Journal journal;

    // Every frame lasts one fixed timestep, so n also stands for the amount of simulated time.
    void Steps(int n) { tw.StepFrames(n, Time::fixedDeltaTime()); }
    // Empties the journal as it returns it, so each check covers only the events since the
    // previous Take.
    Journal Take() { return std::exchange(journal, {}); }
    // Looked up at each call rather than cached, so a check made after a scene load asks the world
    // that is current then.
    PhysicsWorld& world() { return World::current().GetSystem<PhysicsSystem>().world(); }
    // Counts the colliders found, up to the eight that the buffer holds.
    static int Overlaps(Vector3 at, float radius) {
        std::array<Collider*, 8> out;
        return Physics::OverlapSphereNonAlloc(at, radius, out);
    }

    // The box is 1 thick and centred at y = -0.5, so its top lies at y = 0 and a ball of radius
    // 0.5 comes to rest at y = 0.5.
    SceneObject& Ground() {
        SceneObject& o = CreateObject("ground");
        o.transform().SetPosition({0, -0.5f, 0});
        o.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        return o;
    }
    /// A falling ball with a rigidbody, as a pool would hold it.
    SceneObject& Ball(Vector3 at) {
        SceneObject& o = CreateObject("ball");
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>().SetRadius(0.5f);
        o.AddComponent<Rigidbody>();
        o.AddComponent<Listener>(journal);
        return o;
    }
};

} // namespace

TEST_F(KeptPhysics, AReturnedBallFallsAndLandsAsANewOne) {
    Ground();
    SceneObject& ball = Ball({0, 3, 0});
    auto& collider = *ball.GetComponent<SphereCollider>();
    auto& body = *ball.GetComponent<Rigidbody>();
    Steps(60);
    EXPECT_EQ(Take(), Journal{"ball CollisionEnter ground"});
    const ColliderId colliderId = collider.physicsId();
    const BodyId bodyId = body.physicsId();

    // Back in the pool: out of the world, no exit, no id to use.
    ball.SetActive(false);
    EXPECT_TRUE(collider.physicsId().isNull());
    EXPECT_TRUE(body.physicsId().isNull());
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    // The probe reaches down to y = -0.1, just into the ground, and covers the ball's resting
    // place, so a ball still in the world would make this 2.
    EXPECT_EQ(Overlaps({0, 0.5f, 0}, 0.6f), 1); // the ground only
    Steps(5);
    EXPECT_EQ(Take(), Journal{});

    // Fired again from elsewhere: the same physics objects, and it falls and lands again.
    ball.transform().SetPosition({5, 3, 0});
    ball.SetActive(true);
    EXPECT_EQ(collider.physicsId(), colliderId);
    EXPECT_EQ(body.physicsId(), bodyId);
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f); // the velocity it left with: at rest
    // The ball was at rest when it left, so a body that came back still resting would hang at y =
    // 3. The x check shows that the new position wins over the old one at x = 0.
    Steps(2);
    EXPECT_LT(ball.transform().position().y, 3.0f);
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-4f);
    Steps(60);
    // A second enter is due only if the contact from the first trip was dropped; a contact carried
    // over would have counted as already begun.
    EXPECT_EQ(Take(), Journal{"ball CollisionEnter ground"});
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(KeptPhysics, AReturnedTriggerEntersAgainAndIgnoresEndWithTheTrip) {
    SceneObject& zone = CreateObject("zone");
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetTrigger(true);
    zone.AddComponent<Listener>(journal);
    SceneObject& ball = CreateObject("ball");
    auto& sphere = ball.AddComponent<SphereCollider>();
    // Both objects sit at the origin and overlap from the start, so only this call keeps the
    // journal empty after the first step.
    Physics::IgnoreCollision(box, sphere);
    Steps(1);
    EXPECT_EQ(Take(), Journal{}); // ignored
    ball.SetActive(false);
    Steps(1);
    ball.SetActive(true); // a new trip: what it ignored on the last one is forgotten
    Steps(1);
    EXPECT_EQ(Take(), Journal{"zone TriggerEnter ball"});
}

TEST_F(KeptPhysics, SettingsChangedInThePoolApplyOnReturn) {
    SceneObject& zone = CreateObject("zone");
    zone.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    zone.AddComponent<Listener>(journal);
    SceneObject& ball = CreateObject("ball");
    ball.transform().SetPosition({0, 2.2f, 0});
    auto& sphere = ball.AddComponent<SphereCollider>();
    // The zone's top is at y = 1 and the ball's lowest point at 2.2 - 0.1 = 2.1, so nothing
    // touches yet. With radius 1.5 it reaches down to 0.7.
    sphere.SetRadius(0.1f);
    Steps(1);
    ball.SetActive(false);
    sphere.SetRadius(1.5f); // reaches the zone now
    sphere.SetTrigger(true);
    ball.layer = 3;
    ball.SetActive(true);
    // Read before any step runs: the layer and trigger flag must already be applied by the
    // activation itself.
    EXPECT_EQ(world().layer(sphere.physicsId()), 3);
    EXPECT_TRUE(world().isTrigger(sphere.physicsId()));
    Steps(1);
    EXPECT_EQ(Take(), Journal{"zone TriggerEnter ball"});
    EXPECT_NEAR(sphere.bounds().extents.x, 1.5f, 1e-4f);
}

TEST_F(KeptPhysics, ABodyDisabledAloneLeavesItsCollidersStaticAndTakesThemBack) {
    SceneObject& crate = CreateObject("crate");
    crate.transform().SetPosition({0, 5, 0});
    auto& box = crate.AddComponent<BoxCollider>();
    SceneObject& lid = crate.CreateChild("lid");
    lid.transform().SetLocalPosition({0, 1, 0});
    auto& lidBox = lid.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    Steps(1);
    // The lid has no rigidbody of its own and belongs to the one on its parent, so switching that
    // body off affects both colliders.
    ASSERT_EQ(lidBox.attachedRigidbody(), &body);
    body.SetEnabled(false);
    Steps(10);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(lidBox.attachedRigidbody(), nullptr);
    const float y = crate.transform().position().y; // no body: nothing moves it
    // The lid's collider must stay in the world without a body, still found at the lid's position.
    EXPECT_EQ(Overlaps(lid.transform().position(), 0.1f), 1);
    body.SetEnabled(true);
    // Both colliders are attached again as soon as the body is enabled, with no step in between.
    EXPECT_EQ(box.attachedRigidbody(), &body);
    EXPECT_EQ(lidBox.attachedRigidbody(), &body);
    Steps(10);
    EXPECT_LT(crate.transform().position().y, y - 0.1f); // falls again, carrying both
    EXPECT_NEAR(lid.transform().position().y - crate.transform().position().y, 1.0f, 1e-4f);
    // Probes at the lid's new, lower position, so the collider must have moved along with the
    // transform.
    EXPECT_EQ(Overlaps(lid.transform().position(), 0.1f), 1);
}

TEST_F(KeptPhysics, KeptObjectsOutliveASceneLoadAndADestroy) {
    SceneRegistry::Register("KeptPhysicsEmpty", [] {});
    SceneObject& ball = Ball({0, 3, 0});
    DontDestroyOnLoad(ball);
    Steps(1);
    // The ball is inactive during the load, so the physics objects it kept belong to the world
    // being left.
    ball.SetActive(false);
    tw.world().LoadSceneNow("KeptPhysicsEmpty");
    Steps(1);
    ball.SetActive(true); // a fresh world: made anew there
    auto& collider = *ball.GetComponent<SphereCollider>();
    EXPECT_TRUE(world().IsValid(collider.physicsId()));
    EXPECT_EQ(Overlaps(ball.transform().position(), 0.1f), 1);
    Steps(3);
    EXPECT_LT(ball.transform().position().y, 3.0f);
    ball.SetActive(false);
    Destroy(ball); // destroyed while kept: its physics objects go with it
    Steps(1);
    // The ball had the only collider here, so even this wide probe around its starting point must
    // find nothing.
    EXPECT_EQ(Overlaps({0, 3, 0}, 5), 0);
}
