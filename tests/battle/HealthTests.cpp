/*
 * Checks the health record, the behaviour that carries it, and the parts that feed or show it,
 * with a TestWorld for each test. Damage enters straight into the record, which applies the
 * alignments and limits the health; through the behaviour, which calls the record and then reports
 * a hit; or through physics contacts that a damage zone scales. The record's events pass on to the
 * behaviour, the listener, the bars and the death effect, so several checks depend on order.
 */
#include "battle/health/DamageZone.h"
#include "battle/health/DamageableBehaviour.h"
#include "battle/health/DamageableListener.h"
#include "battle/health/Damager.h"
#include "battle/health/DeathEffect.h"
#include "battle/health/HealthVisualizer.h"
#include "battle/health/Targetable.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;
using Core::Health::DamageableBehaviour;
using Core::Health::HealthChangeInfo;
using Core::Health::HitInfo;
using Core::Health::IAlignmentProvider;
using Core::Health::SimpleAlignment;

namespace {

// Hostility runs one way, so a test can tell whose list counts. The list in a holds the address of
// the b beside it; a copied Sides would still point at the first object's b.
struct Sides {
    SimpleAlignment a, b; // a lists b; b lists nothing
    Sides() { a.opponents = {&b}; }
};

// Init runs after the fields are filled, and maximum and starting health are equal, so
// MakeDamageable(20) yields a record at 20 of 20. A null side leaves the target open to damage
// from every side.
DamageableBehaviour& MakeDamageable(float health, const IAlignmentProvider* side = nullptr) {
    SceneObject& o = CreateObject("Target");
    auto& d = o.AddComponent<DamageableBehaviour>();
    d.configuration.maxHealth = d.configuration.startingHealth = health;
    d.configuration.alignment = side;
    d.configuration.Init();
    return d;
}

} // namespace

TEST(Alignment, OnlyListedOpponentsAreHarmed) {
    Testing::TestWorld tw;
    Sides s;
    struct Case {
        const char* name;
        const IAlignmentProvider* damager;
        const IAlignmentProvider* target;
        bool accepted;
    };
    // The damager's list decides only when both sides are present; a null on either end lets the
    // damage through. In the third row the list of a holds b alone.
    const std::vector<Case> cases = {
        {"A lists B: A hurts B", &s.a, &s.b, true},
        {"B lists nothing: B does not hurt A", &s.b, &s.a, false},
        {"a side does not hurt itself", &s.a, &s.a, false},
        {"no damager side hurts anything", nullptr, &s.a, true},
        {"a target without side is hurt by all", &s.b, nullptr, true},
        {"neither has a side", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageableBehaviour& d = MakeDamageable(10, c.target);
        HealthChangeInfo info;
        EXPECT_EQ(d.configuration.TakeDamage(3, c.damager, info), c.accepted);
        EXPECT_FLOAT_EQ(d.configuration.currentHealth(), c.accepted ? 7 : 10);
        // The info names the damager on refused hits too, where TakeDamage returned false.
        EXPECT_EQ(info.damageAlignment, c.damager);
    }
}

// One death per life, in this order, each once; later hits are refused but still reported.
TEST(Damageable, DiesOnceAndReportsEveryHit) {
    Testing::TestWorld tw;
    Sides s;
    DamageableBehaviour& d = MakeDamageable(20, &s.b);
    std::vector<std::string> events;
    auto& cfg = d.configuration;
    // The casts to int keep the text short: std::to_string would turn a health of 20 into
    // 20.000000.
    auto s1 = cfg.damaged.Subscribe([&](const HealthChangeInfo& i) {
        events.push_back("damaged " + std::to_string(int(i.oldHealth)) + "->" +
                         std::to_string(int(i.newHealth)));
    });
    auto s2 = cfg.died.Subscribe([&](const HealthChangeInfo&) { events.push_back("record died"); });
    auto s3 = d.died.Subscribe([&](DamageableBehaviour&) { events.push_back("behaviour died"); });
    auto s4 = d.removed.Subscribe([&](DamageableBehaviour&) { events.push_back("removed"); });
    auto s5 = d.hit.Subscribe([&](const HitInfo& h) {
        events.push_back("hit " + std::to_string(int(h.healthChangeInfo.absHealthDifference())));
    });
    // Registered after the behaviour's own death handler (which removes it): still called.
    auto s6 = cfg.died.Subscribe(
        [&](const HealthChangeInfo&) { events.push_back("late died listener"); });

    // 30 on 20 stops at 0, so the record raises damaged and then died. The behaviour's own handler
    // comes first among the died handlers, which puts behaviour died and removed ahead of record
    // died. The hit is raised last and carries the 20 really lost, not the 30 asked for.
    d.TakeDamage(30, {1, 2, 3}, &s.a);
    EXPECT_EQ(events, (std::vector<std::string>{"damaged 20->0", "behaviour died", "removed",
                                                "record died", "late died listener", "hit 20"}));
    events.clear();
    HealthChangeInfo info;
    EXPECT_FALSE(cfg.TakeDamage(5, &s.a, info)) << "a dead record takes no more damage";
    // The refused call on the record added no event, so the single hit 0 comes from the behaviour,
    // which reports a hit even when no health is lost.
    d.TakeDamage(5, {}, &s.a);
    EXPECT_EQ(events, (std::vector<std::string>{"hit 0"}));
}

TEST(Damageable, KillRemoveHealAndBadValues) {
    Testing::TestWorld tw;
    tw.ExpectError("Max Health is 0");
    Sides s;
    DamageableBehaviour& d = MakeDamageable(20, &s.a);
    int died = 0, removed = 0, reachedMax = 0;
    auto s1 = d.died.Subscribe([&](DamageableBehaviour&) { ++died; });
    auto s2 = d.removed.Subscribe([&](DamageableBehaviour&) { ++removed; });
    auto s3 = d.configuration.reachedMaxHealth.Subscribe([&] { ++reachedMax; });

    d.TakeDamage(5, {}, &s.b);
    EXPECT_FLOAT_EQ(d.configuration.currentHealth(), 20) << "B may not harm A";
    d.Kill();
    EXPECT_TRUE(d.isDead()) << "Kill ignores the alignments";
    EXPECT_EQ(died, 1);
    EXPECT_EQ(removed, 1);

    // Health above zero brings the dead record back, so Remove is tried on a living target:
    // removed goes from 1 to 2 while died stays at 1.
    d.configuration.SetHealth(5);
    d.Remove();
    EXPECT_EQ(died, 1) << "Remove is not a death";
    EXPECT_EQ(removed, 2);

    // 15 + 50 would be 65; the heal ends at 20, and the returned info holds that limited value.
    // Neither SetHealth call reaches the maximum, so the count is 1.
    d.configuration.SetHealth(15);
    HealthChangeInfo healed = d.configuration.IncreaseHealth(50);
    EXPECT_FLOAT_EQ(healed.newHealth, 20) << "heals stop at the maximum";
    EXPECT_EQ(reachedMax, 1);
    EXPECT_TRUE(d.configuration.isAtMaxHealth());

    HealthChangeInfo info;
    // A null damager passes the alignment rule, so it is the number itself that has no effect. A
    // NaN stored as health would stay NaN through every later sum.
    d.configuration.TakeDamage(std::nanf(""), nullptr, info);
    EXPECT_FLOAT_EQ(d.configuration.currentHealth(), 20) << "NaN damage changes nothing";
    d.configuration.SetMaxHealth(-1);
    d.configuration.SetMaxHealth(0);
    EXPECT_FLOAT_EQ(d.configuration.maxHealth, 20) << "non-positive maxima are ignored";

    // Writing the field directly goes round SetMaxHealth, which ignores a 0. normalisedHealth then
    // sets the maximum to 1, so the result is 20 / 1 = 20 instead of a division by zero, and the
    // new maximum stays in the record.
    d.configuration.maxHealth = 0;
    EXPECT_FLOAT_EQ(d.configuration.normalisedHealth(), 20);
    EXPECT_FLOAT_EQ(d.configuration.maxHealth, 1);
    tw.ExpectError("Max Health is 0");
}

TEST(Targetable, VelocityFromOnePhysicsStep) {
    Testing::TestWorld tw;
    Time::SetFixedDeltaTime(0.02f);
    SceneObject& o = CreateObject("Mover");
    auto& t = o.AddComponent<ActionGameFramework::Health::Targetable>();
    tw.StepFrames(1, 0.02f);
    EXPECT_EQ(t.velocity(), Vector3::zero()) << "no jump from the creation position";
    // One unit within a fixed step of 0.02 s makes 50 units per second. The check allows a small
    // error because 0.02 has no exact float value.
    o.transform().SetPosition({1, 0, 0});
    tw.StepFrames(1, 0.02f);
    EXPECT_NEAR(t.velocity().x, 50, 1e-3f);

    // Aiming at a child point follows that point.
    SceneObject& aim = o.CreateChild("Aim");
    aim.transform().SetLocalPosition({0, 2, 0});
    t.targetTransform = &aim;
    EXPECT_EQ(t.position(), (Vector3{1, 2, 0}));
}

// A damager hitting a damage zone hurts the zone's damageable by damage × scale, on both
// the collision path and the trigger path; a contact without a damager does nothing.
TEST(DamageZones, ContactsWithADamagerHurtScaled) {
    Testing::TestWorld tw;
    Sides s;
    struct Case {
        const char* name;
        bool trigger;
        bool withDamager;
        float expectedHealth;
    };
    // With a damager, 3 damage times a scale of 2 leaves 20 - 6 = 14. The other rows make the same
    // contact and must keep 20.
    for (const Case& c : std::vector<Case>{{"collision", false, true, 14},
                                           {"trigger", true, true, 14},
                                           {"collision without damager", false, false, 20},
                                           {"trigger without damager", true, false, 20}}) {
        SCOPED_TRACE(c.name);
        DamageableBehaviour& target = MakeDamageable(20, &s.b);
        target.transform().SetPosition({0, 0, 0});
        auto& box = target.sceneObject().AddComponent<BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetTrigger(c.trigger);
        ActionGameFramework::Health::DamageZone* zone = nullptr;
        if (c.trigger)
            zone = &target.sceneObject().AddComponent<ActionGameFramework::Health::DamageTrigger>();
        else
            zone =
                &target.sceneObject().AddComponent<ActionGameFramework::Health::DamageCollider>();
        zone->damageScale = 2;

        // The sphere starts at y 3 with radius 0.25 and the box's top lies at y 1, so it travels
        // 1.75 before touching. At 10 units per second that takes 0.175 s, which the 30 fixed
        // steps must cover. Gravity is off to keep the speed constant on the way.
        SceneObject& shot = CreateObject("Shot");
        shot.transform().SetPosition({0, 3, 0});
        shot.AddComponent<SphereCollider>().SetRadius(0.25f);
        auto& body = shot.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({0, -10, 0});
        std::vector<Vector3> dealt;
        Event<Vector3>::Subscription sub;
        if (c.withDamager) {
            auto& damager = shot.AddComponent<ActionGameFramework::Health::Damager>();
            damager.damage = 3;
            damager.alignment = &s.a;
            sub = damager.hasDamaged.Subscribe([&](Vector3 p) { dealt.push_back(p); });
        }
        tw.StepFrames(30, Time::fixedDeltaTime());
        EXPECT_FLOAT_EQ(target.configuration.currentHealth(), c.expectedHealth);
        // One contact must deal damage once, however many frames follow it. ASSERT leaves the test
        // on a wrong count, so dealt[0] is not read from an empty list.
        ASSERT_EQ(dealt.size(), c.withDamager ? 1u : 0u);
        if (c.withDamager) {
            EXPECT_NEAR(dealt[0].y, 1, 0.3f) << "dealt on the top face";
        }
        DestroyImmediate(target.sceneObject());
        DestroyImmediate(shot);
        tw.StepFrames(1);
    }
}

TEST(HealthVisualizer, BarsFollowTheHealth) {
    Testing::TestWorld tw;
    DamageableBehaviour& d = MakeDamageable(20);
    SceneObject* bar = nullptr;
    SceneObject* background = nullptr;
    {
        World::BuildScope scope(tw.world()); // fields set before the visualizer is created
        SceneObject& barObject = d.sceneObject().CreateChild("Bars");
        bar = &barObject.CreateChild("Bar");
        background = &barObject.CreateChild("Background");
        auto& visualizer = barObject.AddComponent<ActionGameFramework::Health::HealthVisualizer>();
        visualizer.damageableBehaviour = &d;
        visualizer.healthBar = bar;
        visualizer.backgroundBar = background;
    }
    tw.StepFrames(1);
    // 15 of 20 sets the bar to 0.75 and the background to the remaining 0.25. No frame is stepped
    // before the checks, so the bars must change within the TakeDamage call.
    d.TakeDamage(5, {}, nullptr);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(background->transform().localScale().x, 0.25f);
    EXPECT_TRUE(bar->activeSelf());
    d.configuration.IncreaseHealth(5);
    EXPECT_FALSE(bar->activeSelf()) << "hidden when full";
}

// The presentation pieces hear the record: a listener hands every notification on, a death
// effect plays a copy of its template where the damageable died.
TEST(DamageableListener, ForwardsAndDeathEffectPlays) {
    Testing::TestWorld tw;
    DamageableBehaviour& d = MakeDamageable(10);
    d.transform().SetPosition({3, 0, 4});
    const TemplateRef burst = MakeTemplate("Burst", [](SceneObject& root) { root.name = "Burst"; });
    std::vector<std::string> heard;
    ActionGameFramework::Health::DamageableListener* heardBy = nullptr;
    {
        World::BuildScope scope(tw.world()); // fields set before they are created
        SceneObject& fx = d.sceneObject().CreateChild("Fx");
        auto& listener = fx.AddComponent<ActionGameFramework::Health::DamageableListener>();
        listener.damageableBehaviour = &d;
        heardBy = &listener;
        listener.damaged.AddWiredListener([&](HealthChangeInfo) { heard.push_back("damaged"); });
        listener.died.AddWiredListener([&] { heard.push_back("died"); });
        listener.hit.AddWiredListener([&](HitInfo) { heard.push_back("hit"); });
        auto& effect = fx.AddComponent<ActionGameFramework::Health::DeathEffect>();
        effect.damageableBehaviour = &d;
        effect.deathParticleSystemTemplate = burst;
        effect.deathEffectOffset = {0, 1, 0};
    }
    // The first hit leaves 10 - 4 = 6 and gives damaged and hit. The second, 10 on 6, kills, so
    // died falls between its damaged and hit.
    d.TakeDamage(4, {}, nullptr);
    d.TakeDamage(10, {}, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"damaged", "hit", "damaged", "died", "hit"}));
    Transform* copy = nullptr;
    tw.world().ForEachObject([&](SceneObject& o) {
        if (o.name == "Burst")
            copy = &o.transform();
    });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position(), (Vector3{3, 1, 4}));

    heardBy->SetEnabled(false);
    // The refill brings the dead record back, so the last hit does cost health. It comes after the
    // listener is disabled, so nothing it raises can be added to the five entries.
    d.configuration.SetHealth(10);
    d.TakeDamage(1, {}, nullptr);
    EXPECT_EQ(heard.size(), 5u) << "a disabled listener hears nothing";
}
