/*
 * Drives launchers, projectiles and targetters through a simulated battle and checks health, pool
 * state, homing targets and event order. Each test first builds a Range, which owns the world and
 * a sandbox without waves, then places walkers, fires or moves something, and steps time in fixed
 * frames before reading the result. Shots are built from small pooled templates, so an empty list
 * of active shots means they have all gone back. Targetter tests record events in a journal and
 * compare it in order. Several checks deliberately step no frame, because the effect must happen
 * inside the call itself.
 */
#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSandbox.h"
#include "content/battle/BattleSides.h"

#include "battle/agents/AgentSlower.h"
#include "battle/health/Damager.h"
#include "battle/projectiles/BallisticProjectile.h"
#include "battle/projectiles/LinearProjectile.h"
#include "battle/projectiles/ProjectileHelpers.h"
#include "battle/towers/Launcher.h"
#include "battle/towers/Targetter.h"

#include "core/Poolable.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Engine;
using namespace TowerDefense;
using ActionGameFramework::Projectiles::BallisticProjectile;
using ActionGameFramework::Projectiles::HomingLinearProjectile;
using Core::Utilities::Poolable;
using Towers::TowerLaunchers::FiringPoints;
using Towers::TowerLaunchers::HitscanAttack;

namespace {

// A power of two, so frame times add up exactly in floating point: half a second is 32 frames and
// 3 s is 192, with no rounding drift to move a hit by one frame.
constexpr float k_Dt = 1.0f / 64.0f;

// A sandbox without waves, in which tests put walkers where they want them.
struct Range {
    // Declared before the sandbox, because members are built in this order and destroyed in
    // reverse: the world has to exist before the sandbox is set up and must outlast it.
    Testing::TestWorld tw;
    Content::BattleSandbox sandbox{Options()};

    // Static because it runs while the sandbox member is still being initialised. With no waves,
    // the walkers a test spawns are the ones it measures.
    static Content::SandboxOptions Options() {
        Content::SandboxOptions o;
        o.waves = {};
        o.gainRate = 0;
        return o;
    }
    /// A counted walker at the point, heading for the base at `speed` (0: standing).
    Agents::Agent& Agent(Vector3 at, float speed = 0) {
        // The health checks in these tests count on a fresh walker having 10 health, so a hit for
        // 2 leaves 8 and a hit for 3 leaves 7.
        return sandbox.SpawnAt(sandbox.walker(), at, speed);
    }
    SceneObject& Point(Vector3 at) {
        SceneObject& o = CreateObject("Point");
        o.transform().SetPosition(at);
        return o;
    }
    void Seconds(float s) { tw.StepSeconds(s, k_Dt); }
    // Finds live copies only. Objects that carry T but are inactive, such as idle copies waiting
    // in a pool, are skipped, which lets the tests read an empty result as "nothing is in flight".
    template <class T> std::vector<T*> Active() {
        std::vector<T*> found;
        tw.world().ForEachObject([&](SceneObject& o) {
            if (T* t = o.GetComponent<T>(); t && o.activeInHierarchy())
                found.push_back(t);
        });
        return found;
    }
};

// Builds a pooled beam that does 2 damage for the player's side. The delay is captured by value,
// so the builder does not depend on the argument outliving this call.
TemplateRef HitscanTemplate(float delay) {
    return MakeTemplate("Beam", [delay](SceneObject& root) {
        root.AddComponent<HitscanAttack>().delay = delay;
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 2;
        damager.alignment = &Content::BattleSides::Get().player;
        root.AddComponent<Poolable>().initialPoolCapacity = 4;
    });
}

// Builds a pooled shot of projectile type P, which must have a startSpeed member. It does 3 damage
// for the player's side; ballistic shells ask for gravity, homing rockets do not.
template <class P> TemplateRef ProjectileTemplate(float speed, bool gravity) {
    return MakeTemplate("Shot", [=](SceneObject& root) {
        root.layer = Content::BattleLayers::k_PlayerProjectile;
        root.AddComponent<SphereCollider>().SetRadius(0.15f);
        auto& body = root.AddComponent<Rigidbody>();
        body.SetUseGravity(gravity);
        // At speed 12 a shot moves 12 / 64 = 0.1875 m in a frame, more than its own 0.15 m radius,
        // so contacts are swept for along the path and not just tested at each frame's end.
        body.SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 3;
        damager.alignment = &Content::BattleSides::Get().player;
        root.AddComponent<Towers::Projectiles::ContactDestroyer>();
        root.AddComponent<Poolable>().initialPoolCapacity = 4;
        root.AddComponent<P>().startSpeed = speed;
    });
}

} // namespace

// Three enemies against two firing points force the launcher to wrap around to the first point.
// The points sit at x = 1 and x = 2, so a shot's x tells which one it left from.
TEST(Launchers, MultiAttackTakesFiringPointsInTurn) {
    Range r;
    auto& launcher =
        CreateObject("Launcher").AddComponent<Towers::TowerLaunchers::HitscanLauncher>();
    const TemplateRef beam = HitscanTemplate(0.05f);
    SceneObject& p0 = r.Point({1, 0, 0});
    SceneObject& p1 = r.Point({2, 0, 0});
    std::vector<Towers::TowerLaunchers::Targetable*> enemies;
    for (int i = 0; i < 3; ++i)
        enemies.push_back(&r.Agent({float(i), 0, 5}));

    // An empty list of points has no index to wrap around, so this call must return without taking
    // a shot from the pool.
    launcher.Launch(enemies, beam, FiringPoints{});
    EXPECT_TRUE(r.Active<HitscanAttack>().empty()) << "no firing points: no shot";

    launcher.Launch(enemies, beam, FiringPoints{&p0, &p1});
    std::vector<float> xs;
    for (HitscanAttack* a : r.Active<HitscanAttack>())
        xs.push_back(a->transform().position().x);
    // Sorted because the world's order of objects need not be the order of firing. The check is
    // then about how often each point was used: 1, 1, 2 means point 0 twice and point 1 once.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1, 1, 2})) << "points 0, 1, 0";
    // Ten times the 0.05 s delay, long enough for each beam to hit and go back. Health of 8 also
    // shows that no enemy took two beams.
    r.Seconds(0.5f);
    for (auto* e : enemies)
        EXPECT_FLOAT_EQ(e->configuration.currentHealth(), 8) << "one hit each";
    EXPECT_TRUE(r.Active<HitscanAttack>().empty()) << "back in the pool";
}

// Pins down the frame of the hit, then waits much longer to show that the same beam does not
// strike again.
TEST(Launchers, HitscanHitsOnceAfterItsDelay) {
    Range r;
    auto& launcher =
        CreateObject("Launcher").AddComponent<Towers::TowerLaunchers::HitscanLauncher>();
    SceneObject& muzzle = r.Point({1, 0, 0});
    Agents::Agent& enemy = r.Agent({0, 0, 5});
    launcher.Launch(enemy, HitscanTemplate(0), FiringPoints{&muzzle});
    // Six frames are 6 / 64 = 0.094 s, just short of 0.1 s, and the seventh brings it to 0.109 s.
    // The hit must therefore land in exactly that next frame, although the template asked for a
    // delay of 0.
    r.tw.StepFrames(6, k_Dt);
    EXPECT_FLOAT_EQ(enemy.configuration.currentHealth(), 10) << "an unset delay is 0.1 s";
    r.tw.StepFrames(1, k_Dt);
    EXPECT_FLOAT_EQ(enemy.configuration.currentHealth(), 8);
    r.Seconds(1);
    EXPECT_FLOAT_EQ(enemy.configuration.currentHealth(), 8);
}

// Fires the same shell at a target within reach and at one beyond it. The first must arrive; for
// the second no launch angle exists, and the shot has to be given up without leaving an active
// copy behind.
TEST(Launchers, BallisticShotsLandOrAreNotFired) {
    Range r;
    auto& launcher =
        CreateObject("Launcher").AddComponent<Towers::TowerLaunchers::BallisticLauncher>();
    // Speed 12 gives v² = 144, and divided by a gravity of about 9.8 that is a reach of some 14.7
    // m on level ground. The near walker is about 6 m from the muzzle, the far one about 40 m.
    const TemplateRef shell = ProjectileTemplate<BallisticProjectile>(12, true);
    SceneObject& muzzle = r.Point({6, 1, 0});
    Agents::Agent& near = r.Agent({0, 0, 0});
    launcher.Launch(near, shell, FiringPoints{&muzzle});
    ASSERT_EQ(r.Active<BallisticProjectile>().size(), 1u);
    r.Seconds(3);
    EXPECT_FLOAT_EQ(near.configuration.currentHealth(), 7) << "the shell lands on its target";
    EXPECT_TRUE(r.Active<BallisticProjectile>().empty());

    // Out of reach (v² / g is under 15 m): no shot toward the world's origin, nothing flies.
    Agents::Agent& far = r.Agent({0, 0, 40});
    near.Remove();
    launcher.Launch(far, shell, FiringPoints{&muzzle});
    EXPECT_TRUE(r.Active<BallisticProjectile>().empty()) << "the copy went back to its pool";
    // Time passes after the refused shot, so a shell that was fired after all would have a chance
    // to show up as lost health.
    r.Seconds(2);
    EXPECT_FLOAT_EQ(far.configuration.currentHealth(), 10);
}

// Covers three cases in one world: a launched rocket chasing a moving walker, a rocket whose
// target is swapped and then removed, and a rocket fired with no target set.
TEST(Projectiles, HomingFollowsItsCurrentTargetOnly) {
    Range r;
    auto& launcher =
        CreateObject("Launcher").AddComponent<Towers::TowerLaunchers::HomingLauncher>();
    const TemplateRef rocket = ProjectileTemplate<HomingLinearProjectile>(8, false);
    SceneObject& muzzle = r.Point({6, 1, 5});
    // The walker moves at 3 while the rocket flies at 8, so a rocket that steers catches it well
    // within the 3 s, whereas the spot first aimed at will be empty by then.
    Agents::Agent& walker = r.Agent({0, 0, 10}, 3);
    launcher.Launch(walker, rocket, FiringPoints{&muzzle});
    r.Seconds(3);
    EXPECT_FLOAT_EQ(walker.configuration.currentHealth(), 7) << "it caught the walking target";

    // Re-fired at a second target, it no longer listens to the first.
    auto* shot = Poolable::TryGetPoolable<HomingLinearProjectile>(rocket);
    Agents::Agent& first = r.Agent({-5, 0, 20});
    Agents::Agent& second = r.Agent({5, 0, 20});
    shot->SetHomingTarget(&first);
    shot->FireAtPoint({0, 1, 0}, first.position());
    // The target is set before each FireAtPoint, since firing without one is refused, as the last
    // part of this test shows.
    shot->SetHomingTarget(&second);
    shot->FireAtPoint({20, 1, 0}, {20, 1, 20}); // clear of the walker
    // If the rocket still listened to its former target, this removal would clear the homing
    // target although it now points at the second agent.
    first.Remove();
    EXPECT_EQ(shot->homingTarget(), &second);
    // No frame has been stepped since the rocket was fired, so it has not yet steered toward x =
    // 5. It must keep the direction it was fired in, along z at x = 20.
    second.Remove();
    EXPECT_EQ(shot->homingTarget(), nullptr);
    r.Seconds(0.5f);
    ASSERT_TRUE(shot->sceneObject().activeInHierarchy());
    EXPECT_NEAR(shot->transform().position().x, 20, 1e-3f) << "it flies on straight";
    EXPECT_GT(shot->transform().forward().z, 0.999f) << "facing its velocity";

    // Nothing to steer toward: logged, not fired, back in the pool.
    auto* blind = Poolable::TryGetPoolable<HomingLinearProjectile>(rocket);
    // This copy never had SetHomingTarget called on it here. The refusal happens inside the call:
    // the object is already inactive below without a frame being stepped.
    blind->FireAtPoint({0, 1, 0}, {0, 1, 5});
    r.tw.ExpectError("Homing target has not been specified. Aborting fire.");
    EXPECT_FALSE(blind->sceneObject().activeInHierarchy());
}

// Several rockets on one target: its removal turns every one of them loose and no other, and
// none of them follows the same pooled agent into its next life; a rocket fired at that next
// life loses it at its next removal.
TEST(Projectiles, ATargetsRemovalFreesEveryRocketOnIt) {
    Range r;
    const TemplateRef rocket = ProjectileTemplate<HomingLinearProjectile>(8, false);
    Agents::Agent& target = r.Agent({-5, 0, 20});
    Agents::Agent& other = r.Agent({5, 0, 20});
    // Takes a rocket straight from the pool, without a launcher, so the test keeps a pointer to
    // each one. The target is set before firing, because firing needs it.
    const auto fire = [&](Agents::Agent& at, float x) {
        auto* shot = Poolable::TryGetPoolable<HomingLinearProjectile>(rocket);
        shot->SetHomingTarget(&at);
        shot->FireAtPoint({x, 1, 0}, at.position());
        return shot;
    };
    std::vector<HomingLinearProjectile*> onTarget;
    // Three rockets share one target, so a removal that told only the first or the last listener
    // would leave one of them still homing.
    for (int i = 0; i < 3; ++i)
        onTarget.push_back(fire(target, float(i)));
    HomingLinearProjectile* onOther = fire(other, 5);
    // This test steps no frames at all. The rockets cannot move or hit, and the targets checked
    // below must be cleared by Remove() itself.
    target.Remove();
    for (HomingLinearProjectile* shot : onTarget)
        EXPECT_EQ(shot->homingTarget(), nullptr);
    EXPECT_EQ(onOther->homingTarget(), &other);

    Agents::Agent& again = r.Agent({-5, 0, 20});
    // An ASSERT, because the checks after it mean something only if it is the same object: a
    // rocket that held on to the old pointer would now seem to have a live target.
    ASSERT_EQ(&again, &target) << "the pool hands the same agent out again";
    for (HomingLinearProjectile* shot : onTarget)
        EXPECT_EQ(shot->homingTarget(), nullptr) << "an earlier life's rocket stays loose";
    // This rocket already lost the same agent once. Setting it again has to start a new watch,
    // which the next removal proves.
    onTarget[0]->SetHomingTarget(&again);
    onTarget[0]->FireAtPoint({0, 1, 0}, again.position());
    again.Remove();
    EXPECT_EQ(onTarget[0]->homingTarget(), nullptr) << "watched in its next life too";
    EXPECT_EQ(onOther->homingTarget(), &other);
}

// With a start speed of 0 there is no velocity to take a direction from, and dividing by speed to
// get a flight time would give infinity or NaN. A bad value would carry over from frame to frame,
// so positions are checked after 64 of them.
TEST(Projectiles, ZeroSpeedHomingStaysFinite) {
    Range r;
    auto& launcher =
        CreateObject("Launcher").AddComponent<Towers::TowerLaunchers::HomingLauncher>();
    SceneObject& muzzle = r.Point({6, 1, 5});
    Agents::Agent& target = r.Agent({0, 0, 5});
    launcher.Launch(target, ProjectileTemplate<HomingLinearProjectile>(0, false),
                    FiringPoints{&muzzle});
    r.Seconds(1);
    for (HomingLinearProjectile* p : r.Active<HomingLinearProjectile>()) {
        const Vector3 at = p->transform().position();
        // isfinite is false for both infinity and NaN, so one test per axis covers both.
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    }
}

// Drops one shell twice on the same group, changing only whose side it is on. The walkers at 0 and
// 0.8 are within the 1.5 range, the one at 3 is not.
TEST(Projectiles, SplashHurtsOnlyWhatItsSideMayHarm) {
    Range r;
    Agents::Agent& a = r.Agent({0, 0, 0});
    Agents::Agent& b = r.Agent({0.8f, 0, 0});
    Agents::Agent& outside = r.Agent({3, 0, 0});
    // Built by hand without a Poolable or a ContactDestroyer, so the same object can be put back
    // and dropped again for the second half.
    SceneObject& shell = r.Point({0, 3, 0});
    shell.layer = Content::BattleLayers::k_PlayerProjectile;
    shell.AddComponent<SphereCollider>().SetRadius(0.2f);
    auto& body = shell.AddComponent<Rigidbody>();
    body.SetVelocity({0, -10, 0});
    auto& splash = shell.AddComponent<Towers::Projectiles::SplashDamager>();
    splash.damageAmount = 4;
    splash.attackRange = 1.5f;
    splash.alignment = &Content::BattleSides::Get().enemy; // the enemies' own side
    // At 10 m/s the 3 m fall takes about 0.3 s, so the shell has met the walkers before this half
    // second ends.
    r.Seconds(0.5f);
    EXPECT_FLOAT_EQ(a.configuration.currentHealth(), 10) << "a side does not harm itself";
    splash.alignment = &Content::BattleSides::Get().player;
    // The first drop changed both position and velocity, so both are restored. That leaves the
    // alignment as the one difference between the drops: 10 - 4 = 6 this time.
    shell.transform().SetPosition({0, 3, 0});
    body.SetVelocity({0, -10, 0});
    r.Seconds(0.5f);
    EXPECT_FLOAT_EQ(a.configuration.currentHealth(), 6);
    EXPECT_FLOAT_EQ(b.configuration.currentHealth(), 6);
    EXPECT_FLOAT_EQ(outside.configuration.currentHealth(), 10);
}

// Seventy enemies under one shell: the splash sees the 64 colliders its one query returns (in
// the order they were made) and no more.
TEST(Projectiles, SplashSeesAtMost64Colliders) {
    Range r;
    std::vector<ActionGameFramework::Health::Targetable*> crowd;
    for (int i = 0; i < 70; ++i) {
        // The enemies stand 1 cm apart, from x = 0 to 0.69, with the shell above the middle. All
        // are well within the range of 2, so distance cannot be what spares the last six.
        SceneObject& o = r.Point({0.01f * float(i), 0, 0});
        o.layer = Content::BattleLayers::k_Enemy;
        o.AddComponent<SphereCollider>().SetRadius(0.3f);
        auto& t = o.AddComponent<ActionGameFramework::Health::Targetable>();
        t.configuration.alignment = &Content::BattleSides::Get().enemy;
        crowd.push_back(&t);
    }
    SceneObject& shell = r.Point({0.35f, 3, 0});
    shell.layer = Content::BattleLayers::k_PlayerProjectile;
    shell.AddComponent<SphereCollider>().SetRadius(0.2f);
    shell.AddComponent<Rigidbody>().SetVelocity({0, -10, 0});
    auto& splash = shell.AddComponent<Towers::Projectiles::SplashDamager>();
    // Stops the build if the limit changes, since the numbers expected below are written out as
    // 64.
    static_assert(Towers::Projectiles::SplashDamager::k_MaxColliders == 64);
    splash.damageAmount = 1;
    splash.attackRange = 2;
    // Only the enemy layer's bit is set. The check by index needs all 64 places to go to the
    // crowd, so no other collider, the shell's own included, may use one up.
    splash.mask = 1 << Content::BattleLayers::k_Enemy;
    splash.alignment = &Content::BattleSides::Get().player;
    r.Seconds(0.5f);
    int hurt = 0;
    for (size_t i = 0; i < crowd.size(); ++i) {
        const bool damaged =
            crowd[i]->configuration.currentHealth() < crowd[i]->configuration.maxHealth;
        // Checks which enemies were hurt and not just how many: indices 0 to 63 must be damaged
        // and 64 to 69 untouched.
        EXPECT_EQ(damaged, i < 64) << "enemy " << i;
        hurt += damaged ? 1 : 0;
    }
    EXPECT_EQ(hurt, 64);
}

namespace {
// Writes down a targetter's events in the order they fire, so a test can compare whole sequences.
// The handlers capture this, so a Sighting must stay where it was built for as long as it is
// subscribed.
struct Sighting {
    Testing::TestWorld& tw;
    Targetting::Targetter& targetter;
    std::vector<std::string> journal;
    // Declared after the journal, as is the next member, so the subscriptions are destroyed before
    // the list their handlers write to.
    std::vector<Event<Targetting::Targetable&>::Subscription> subs;
    Event<>::Subscription lost;

    Sighting(Testing::TestWorld& w, Targetting::Targetter& t) : tw(w), targetter(t) {
        subs.push_back(t.acquiredTarget().Subscribe([this](Targetting::Targetable& x) {
            // The x position, cut to a whole number, serves as the target's name: a walker at x =
            // 2 gives "acquired 2". Tests therefore place walkers at distinct whole x values.
            journal.push_back("acquired " + std::to_string(int(x.position().x)));
        }));
        subs.push_back(t.targetEntersRange().Subscribe(
            [this](Targetting::Targetable&) { journal.push_back("enter"); }));
        lost = t.lostTarget().Subscribe([this] { journal.push_back("lost"); });
    }
};

// Builds a targetter at the origin with a trigger sphere as its range and a child object as its
// turret. A null side is allowed: the tests that pass one still acquire walkers.
Targetting::Targetter& MakeTargetter(float radius, const Core::Health::IAlignmentProvider* side) {
    // Stays open until the function returns, so the collider, the alignment and the turret are all
    // in place before the scope closes.
    World::BuildScope scope(World::current());
    SceneObject& o = CreateObject("Targetter");
    o.layer = Content::BattleLayers::k_Range;
    auto& trigger = o.AddComponent<SphereCollider>();
    trigger.SetRadius(radius);
    trigger.SetTrigger(true);
    auto& t = o.AddComponent<Targetting::Targetter>();
    t.alignment = side;
    SceneObject& turret = o.CreateChild("Turret");
    t.turret = &turret;
    return t;
}
} // namespace

// Goes through three stages: choosing among several, keeping the choice, and replacing it once it
// is lost. The journal is cleared in between so each comparison covers one stage.
TEST(Targetter, NearestFirstNoSwitchingAndLosses) {
    Range r;
    Targetting::Targetter& t = MakeTargetter(6, &Content::BattleSides::Get().player);
    Sighting s(r.tw, t);
    r.Agent({4, 0, 0});
    Agents::Agent& two = r.Agent({2, 0, 0});
    r.Agent({-3, 0, 0});
    // All three arrivals are reported before a choice is made. The distances are 4, 2 and 3, so
    // the walker at x = 2 is taken although it was neither first nor last to be spawned.
    r.tw.StepFrames(2, k_Dt);
    EXPECT_EQ(s.journal, (std::vector<std::string>{"enter", "enter", "enter", "acquired 2"}));
    EXPECT_FLOAT_EQ(t.effectRadius(), 6);
    s.journal.clear();
    r.Agent({1, 0, 0});
    r.tw.StepFrames(2, k_Dt);
    EXPECT_EQ(s.journal, (std::vector<std::string>{"enter"}))
        << "a nearer arrival does not take over";
    s.journal.clear();
    // With the old target dead, the nearest of those left at distances 4, 3 and 1 is taken. Losing
    // comes before acquiring, and both fall within one frame.
    two.Kill();
    r.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(s.journal, (std::vector<std::string>{"lost", "acquired 1"}));
}

TEST(Targetter, OnEqualDistancesTheLaterArrivalWins) {
    Range tie;
    Targetting::Targetter& t = MakeTargetter(6, nullptr);
    // Both walkers are exactly 2 away, so only the order of spawning decides. Changing how the
    // targetter compares equal distances would turn this result around.
    tie.Agent({-2, 0, 0});
    tie.Agent({2, 0, 0});
    tie.tw.StepFrames(2, k_Dt);
    ASSERT_NE(t.currentTarget(), nullptr);
    EXPECT_FLOAT_EQ(t.currentTarget()->position().x, 2);
}

TEST(Targetter, OnlyWhatItsSideMayHarmIsSeen) {
    Range r;
    Targetting::Targetter& t = MakeTargetter(6, &Content::BattleSides::Get().enemy);
    Sighting s(r.tw, t);
    r.Agent({1, 0, 0});
    // One frame more than the other tests need for a walker to be noticed, so an empty journal
    // means it was ignored and not merely late.
    r.tw.StepFrames(3, k_Dt);
    EXPECT_TRUE(s.journal.empty());
    EXPECT_EQ(t.currentTarget(), nullptr);
}

// A removed target leaves every range it is in at once, in that very moment: the targetters
// lose it and list it no more. Leaving one range keeps it in the other. A pooled copy coming
// back for another life is seen again, and its next removal is heard again.
TEST(Targetter, ARemovedTargetLeavesEveryRangeAtOnceInEveryLife) {
    Range r;
    const auto* player = &Content::BattleSides::Get().player;
    Targetting::Targetter& near = MakeTargetter(6, player);
    Targetting::Targetter& far = MakeTargetter(6, player);
    // The ranges now cover x from -6 to 6 and from 4 to 16. A walker at x = 5 is in both, and at x
    // = -2 only in the near one.
    far.transform().SetPosition({10, 0, 0});
    Sighting sNear(r.tw, near), sFar(r.tw, far);
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE(life);
        Agents::Agent& agent = r.Agent({5, 0, 0});
        r.tw.StepFrames(2, k_Dt);
        for (Targetting::Targetter* t : {&near, &far}) {
            EXPECT_EQ(t->GetAllTargets(), std::vector<Targetting::Targetable*>{&agent});
            EXPECT_EQ(t->currentTarget(), &agent);
        }
        agent.transform().SetPosition({-2, 0, 0}); // out of the far range only
        r.tw.StepFrames(2, k_Dt);
        EXPECT_TRUE(far.GetAllTargets().empty());
        EXPECT_EQ(far.currentTarget(), nullptr);
        EXPECT_EQ(near.currentTarget(), &agent);
        sNear.journal.clear();
        sFar.journal.clear();
        // No frame is stepped between this and the checks below, so the lists, the current target
        // and the "lost" event must all be settled before Remove() returns.
        agent.Remove();
        EXPECT_TRUE(near.GetAllTargets().empty());
        EXPECT_EQ(near.currentTarget(), nullptr);
        EXPECT_EQ(sNear.journal, std::vector<std::string>{"lost"});
        EXPECT_TRUE(sFar.journal.empty()) << "out of its range already";
        r.tw.StepFrames(1, k_Dt);
    }
}

// Places one walker per case around a turret at the origin and reads the angles it turns to.
// Positive pitch looks down, and yaw is measured from the z axis toward x.
TEST(Targetter, TurretPitchIsWrappedAndClamped) {
    Range r;
    Targetting::Targetter& t = MakeTargetter(20, nullptr);
    Transform& turret = t.turret->transform();
    struct Case {
        const char* name;
        Vector3 target;
        Vector2 range;
        bool onlyY;
        float pitch, yaw;
    };
    // In the second case the aim point is (0, 5, 5), a pitch of -45, which reads as 315 when
    // unwrapped. That would pass the range 0 to 359, so the expected 0 shows it is wrapped to -45
    // before clamping. The third case clamps the same -45 to -10.
    for (const Case& c : std::vector<Case>{
             {"below ahead: pitch down", {0, -5.5f, 5}, {0, 359}, false, 45, 0},
             {"above: no upward pitch by default", {0, 4.5f, 5}, {0, 359}, false, 0, 0},
             {"above, within (-10, 45)", {5, 4.5f, 0}, {-10, 45}, false, -10, 90},
             {"only turning about y", {-5, -5.5f, 0}, {0, 359}, true, 0, 270},
         }) {
        SCOPED_TRACE(c.name);
        t.turretXRotationRange = c.range;
        t.onlyYTurretRotation = c.onlyY;
        Agents::Agent& agent = r.Agent(c.target);
        r.tw.StepFrames(2, k_Dt);
        // Without this check, a missed target would leave the turret at the previous case's angles
        // and the failure below would point to the wrong cause.
        ASSERT_EQ(t.currentTarget(), &agent);
        const Vector3 e = turret.eulerAngles(); // agents are aimed at by their middle, 0.5 up
        // DeltaAngle compares around the circle, so a pitch read back as 350 matches the expected
        // -10.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.pitch), 0, 0.5f);
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.yaw), 0, 0.5f);
        // A targetter keeps its target while it can, so the walker has to go, and a frame has to
        // pass, before the next case brings in its own.
        agent.Remove();
        r.tw.StepFrames(1, k_Dt);
    }
}
