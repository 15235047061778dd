// The three enemy kinds on a small navigation fixture with the heroine: the chomper's life
// cycle and its reactions, the spitter's flee hysteresis, the grenadier's orientation,
// decisions, shield and core.

#include "adventure/AdventureLayers.h"
#include "adventure/Damageable.h"
#include "adventure/enemies/TargetDistributor.h"
#include "adventure/player/PlayerController.h"
#include "content/adventure/AdventureResources.h"
#include "content/adventure/AdventureScenes.h"
#include "content/adventure/Enemies.h"
#include "content/adventure/Heroine.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;
namespace Kit = Content::AdventureKit;

namespace {

// Puts one enemy and the heroine on a flat walkable floor and checks the enemy's states, targets
// and timers. A test hands Fixture a callback that builds its enemy while the scene loads, so the
// pointer it fills is ready once the constructor returns. Longer behaviour is awaited with Until,
// while single decisions are tested by calling the enemy's own methods without stepping a frame.
// The step makes 50 frames a second.
constexpr float k_Step = 0.02f;

struct Fixture {
    TestWorld tw;
    PlayerController* mira = nullptr;
    explicit Fixture(const std::function<void()>& enemies) {
        Kit::RegisterAdventureScenes();
        // The callback is copied into the registered builder, which therefore doesn't depend on
        // the constructor's argument.
        SceneRegistry::Register("EnemyFixture", [enemies] {
            Layers::Register();
            SceneObject& floor = CreateObject("Floor");
            floor.layer = Layers::k_Environment;
            // A box 1 high centred at -0.5 has its top at y = 0, the height the enemies are built
            // at.
            floor.transform().SetPosition({0, -0.5f, 0});
            floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});
            floor.AddComponent<NavMeshSource>().includeColliders = true;
            // She starts 25 away from the enemy at the origin, so a test begins with it at rest
            // until she is moved closer.
            Kit::BuildHeroine({0, 0.05f, -25}, 0, Kit::ScreenCanvas("Hud", 0));
            enemies();
        });
        EXPECT_TRUE(tw.world().LoadSceneNow("EnemyFixture"));
        mira = PlayerController::instance();
        Seconds(1.2f); // the heroine's arrival shield wears off
    }
    void Seconds(float s) { tw.StepFrames(int(std::lround(s / k_Step)), k_Step); }
    void Place(Vector3 at) {
        mira->transform().SetPosition(at);
        tw.StepFrames(1, k_Step);
    }
    // Tests the condition before each frame and once more after the last. A condition that already
    // holds returns true without a step, and a false result means the whole time ran out.
    template <class Pred> bool Until(float seconds, Pred done) {
        for (int i = 0; i < int(seconds / k_Step); ++i) {
            if (done())
                return true;
            tw.StepFrames(1, k_Step);
        }
        return done();
    }
};

bool In(const Component& enemy, const char* state) {
    return enemy.GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
}

} // namespace

TEST(Chomper, IdleSpotsPursuesWithASlotBitesLosesHerAndGoesHome) {
    ChomperBehavior* chomper = nullptr;
    // Heading 180 faces it towards -z, the side on which the heroine is placed.
    Fixture f([&] { chomper = &Kit::BuildChomper({0, 0, 0}, 180); });
    EXPECT_TRUE(In(*chomper, "ChomperIdle"));
    EXPECT_EQ(chomper->target(), nullptr);

    f.Place({0, 0.05f, -7}); // in front, within sight
    ASSERT_TRUE(f.Until(2, [&] { return In(*chomper, "Pursuit"); }));
    ASSERT_NE(chomper->followerData(), nullptr);
    // A slot of -1 means none is given yet; the distributor may hand one out a little after the
    // pursuit begins.
    EXPECT_TRUE(f.Until(0.5f, [&] { return chomper->followerData()->assignedSlot != -1; }));

    auto* hearts = f.mira->GetComponent<Damageable>();
    ASSERT_TRUE(f.Until(5, [&] { return In(*chomper, "Attack"); }));
    // She starts with 5 hit points, so anything less means a bite got through.
    EXPECT_TRUE(f.Until(2, [&] { return hearts->currentHitPoints() < 5; })) << "the bite lands";

    f.Place({18, 0.05f, -25}); // far away and out of its sight
    ASSERT_TRUE(f.Until(8, [&] { return In(*chomper, "Return"); }));
    EXPECT_EQ(chomper->target(), nullptr);
    // Giving up must also take it off her list of followers, or its place around her would stay
    // occupied.
    EXPECT_EQ(f.mira->GetComponentInChildren<TargetDistributor>()->followerCount(), 0);
    EXPECT_TRUE(f.Until(10, [&] { return In(*chomper, "ChomperIdle"); }));
    Vector3 home = chomper->transform().position();
    // Height is dropped so that only the distance on the floor from its starting point, the
    // origin, counts.
    home.y = 0;
    EXPECT_LT(home.magnitude(), 0.5f);
}

TEST(Chomper, HitsKnockItBackAndAKillThrowsItIntoARagdoll) {
    ChomperBehavior* chomper = nullptr;
    // Built facing along x, so looking along -z after the blow can only come from turning to its
    // source.
    Fixture f([&] { chomper = &Kit::BuildChomper({0, 0, 0}, 90); });
    auto* d = chomper->GetComponent<Damageable>();
    DamageMessage hit;
    hit.amount = 1;
    hit.damageSource = {0, 0, -2}; // from behind it
    d->ApplyDamage(hit);
    EnemyController* c = chomper->controller();
    EXPECT_TRUE(c->underExternalForce());
    // The push points from the source at z = -2 through the chomper at 0, so it runs along +z with
    // length 5.5.
    EXPECT_NEAR((c->externalForce() - Vector3{0, 0, 5.5f}).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(chomper->transform().forward().z, -1, 1e-3f); // turned to the attacker
    EXPECT_TRUE(f.Until(0.3f, [&] { return In(*chomper, "Hit"); }));
    f.Seconds(1);
    EXPECT_FALSE(c->underExternalForce()); // the hit state ended the push

    // This reference turns null once the object is destroyed, whereas the plain chomper pointer
    // would not show it.
    Ref<SceneObject> body(chomper->sceneObject());
    hit.amount = 5;
    d->ApplyDamage(hit);
    // Pushed 7 away from the source and thrown up against gravity: with a gravity of (0, -10, 0)
    // this would be (0, 6, 7).
    const Vector3 thrown = Vector3{0, 0, 7} - Physics::gravity() * 0.6f;
    EXPECT_NEAR((c->externalForce() - thrown).magnitude(), 0, 1e-3f);
    EXPECT_TRUE(f.Until(0.3f, [&] { return In(*chomper, "Death"); }));
    EXPECT_TRUE(f.Until(2, [&] { return body.get() == nullptr; }));
    // The ragdoll is accepted under either name, with or without the clone suffix.
    EXPECT_NE(FindObject("ChomperRagdoll(Clone)") ? FindObject("ChomperRagdoll(Clone)")
                                                  : FindObject("ChomperRagdoll"),
              nullptr);
}

TEST(Spitter, FleesInsideItsDistanceUntilTwiceAsFar) {
    SpitterBehaviour* spitter = nullptr;
    Fixture f([&] { spitter = &Kit::BuildSpitter({0, 0, 0}, 180); });
    // The rows share one spitter and must stay in order, as the last answer decides the next: 5
    // still flees because 2.9 came before it, while 4 doesn't because 6.2 ended the flight.
    struct Step {
        float distance;
        bool fleeing;
    };
    // fleeingDistance 3: on at 3, kept up to 6, off beyond.
    for (const Step& s : {Step{3.1f, false}, Step{2.9f, true}, Step{5, true}, Step{5.9f, true},
                          Step{6.2f, false}, Step{4, false}}) {
        const Vector3 at = spitter->transform().position() + Vector3{0, 0, -s.distance};
        f.mira->transform().SetPosition(at);
        // The target is refreshed first, since the flight check works from it. No frame runs in
        // between, so the spitter stays where it was measured.
        spitter->FindTarget();
        spitter->CheckNeedFleeing();
        EXPECT_EQ(spitter->fleeing(), s.fleeing) << s.distance;
    }
}

TEST(Grenadier, TurnsPastTwentyDegreesAndSpinsAtAHeroineAbove) {
    GrenadierBehaviour* g = nullptr;
    Fixture f([&] { g = &Kit::BuildGrenadier({0, 0, 0}, 0); });
    using O = GrenadierBehaviour::OrientationState;
    struct Case {
        float degrees, height;
        O expected;
    };
    for (const Case& c : {Case{19, 0, O::ORIENTED_FACE}, Case{-19, 0, O::ORIENTED_FACE},
                          Case{20, 0, O::IN_TRANSITION}, Case{0, 0.31f, O::ORIENTED_ABOVE},
                          Case{0, 0.29f, O::ORIENTED_FACE}}) {
        // An earlier row may have turned it, so it faces +z again before the next angle is set up.
        g->transform().SetRotation(Quaternion::identity());
        const float r = c.degrees * Mathf::Deg2Rad;
        const float floor = g->transform().position().y; // the agent stands on its mesh
        // She stands on a circle of radius 6 at the given angle. Heights of 0.29 and 0.31 lie on
        // either side of the limit for being above.
        f.mira->transform().SetPosition({std::sin(r) * 6, floor + c.height, std::cos(r) * 6});
        g->FindTarget();
        ASSERT_NE(g->target(), nullptr) << c.degrees;
        EXPECT_EQ(g->OrientTowardTarget(), c.expected) << c.degrees << " " << c.height;
        // In transition it doesn't snap round but hands the turn to the animator as a share of a
        // half circle: 20 / 180 is about 0.111.
        if (c.expected != O::IN_TRANSITION)
            EXPECT_NEAR(Vector3::SignedAngle(g->transform().forward(),
                                             {std::sin(r), 0, std::cos(r)}, Vector3::up()),
                        0, 0.1f); // snapped to face her
        else
            EXPECT_NEAR(g->GetComponent<Animator>()->GetFloat("Angle"), 20.0f / 180, 1e-3f);
    }

    // Close, on a step above it: the spin.
    SceneObject& step = CreateObject("Step");
    // A box 0.8 high centred at 0.4 has its top at 0.8, so she stands just above it at 0.85.
    step.transform().SetPosition({0, 0.4f, 2.5f});
    step.AddComponent<BoxCollider>().SetSize({2, 0.8f, 2});
    f.mira->transform().SetPosition({0, 0.85f, 2.5f});
    EXPECT_TRUE(f.Until(1, [&] { return In(*g, "Spin"); }));
}

TEST(Grenadier, ShieldHoldsThreeSecondsAndAHitLightsTheCore) {
    GrenadierBehaviour* g = nullptr;
    Fixture f([&] { g = &Kit::BuildGrenadier({0, 0, 0}, 0); });
    auto* collider = g->GetComponent<CapsuleCollider>();
    g->ActivateShield();
    EXPECT_TRUE(g->shieldUp());
    EXPECT_FALSE(collider->enabled());
    // Checked at 2.9 and 3.1 seconds, on both sides of the three-second limit. The body's collider
    // is off for as long as the shield is up.
    f.Seconds(2.9f);
    EXPECT_TRUE(g->shieldUp());
    f.Seconds(0.2f);
    EXPECT_FALSE(g->shieldUp());
    EXPECT_TRUE(collider->enabled());

    auto* core = g->coreRenderer.get();
    // Keeps a copy of the colour before the hit, so the return to it can be compared exactly.
    const Color glow = core->material()->color();
    g->Hit();
    EXPECT_EQ(core->material()->color(), (Color{1, 0, 0, 1}));
    g->ReturnVulnerable();
    EXPECT_EQ(core->material()->color(), glow);
}
