// The damage dealers: melee sweeps, the ballistics table, pooled grenades and their clock.

#include "adventure/AdventureLayers.h"
#include "adventure/Ballistics.h"
#include "adventure/Damageable.h"
#include "adventure/GrenadierGrenade.h"
#include "adventure/MeleeWeapon.h"
#include "adventure/RangeWeapon.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;

namespace {

// Tests three ways of dealing damage. Melee swings a staff through walls by moving its owner
// between physics steps, the ballistics cases feed LaunchVelocity and work out the landing point
// on their own, and Launcher throws pooled grenades and watches their fuse. Results are read from
// the targets' hit points, so collider, layer and Damageable have to be in place, with a frame
// stepped, before a blow is struck.
constexpr float k_Step = 0.02f; // one physics step per frame

// The layer decides whether a weapon's mask lets it hit the object at all, so tests choose it to
// make a target or a bystander.
Damageable& Target(SceneObject& o, int layer, int hitPoints = 10) {
    o.layer = layer;
    auto& d = o.AddComponent<Damageable>();
    d.maxHitPoints = hitPoints;
    return d;
}

// The staff is a child at the owner's origin and carries one attack point of radius 0.2, so moving
// the owner moves the point. The members depend on their order: the world first, then the owner,
// the staff and the weapon.
struct Melee {
    TestWorld tw;
    SceneObject& owner = tw.world().CreateObject("Owner");
    SceneObject& staff = owner.CreateChild("Staff");
    MeleeWeapon& weapon = staff.AddComponent<MeleeWeapon>();
    Melee() {
        Layers::Register();
        weapon.targetLayers = 1u << Layers::k_Enemy;
        weapon.attackPoints.push_back({0.2f, {}, Ref<SceneObject>(staff)});
        weapon.SetOwner(owner);
    }
    SceneObject& Wall(Vector3 at, Vector3 size, int layer, int hitPoints = 10) {
        SceneObject& o = tw.world().CreateObject("Wall");
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize(size);
        Target(o, layer, hitPoints);
        return o;
    }
};

} // namespace

TEST(MeleeWeapon, FastSwingHitsWhatItPassedBetweenSteps) {
    Melee m;
    SceneObject& thin = m.Wall({0, 0, 0}, {0.05f, 2, 2}, Layers::k_Enemy);
    m.owner.transform().SetPosition({-3, 0, 0});
    m.tw.StepFrames(1, k_Step);
    m.weapon.BeginAttack(false);
    // This frame gives the swing a starting position at x = -3. The next step can then sweep from
    // there.
    m.tw.StepFrames(1, k_Step);
    // The wall is 0.05 thick at x = 0. Spheres of radius 0.2 at -3 and 3 both miss it, so only a
    // check along the path between the two positions can find it.
    m.owner.transform().SetPosition({3, 0, 0}); // six metres in one step, through the wall
    m.tw.StepFrames(1, k_Step);
    EXPECT_EQ(thin.GetComponent<Damageable>()->currentHitPoints(), 9);
}

TEST(MeleeWeapon, StillPointHitsWhatItStandsInButNeverItsOwnerOrOtherLayers) {
    Melee m;
    SceneObject& enemy = m.Wall({0, 0, 0}, {1, 1, 1}, Layers::k_Enemy);
    SceneObject& friendly = m.Wall({0, 0, 0}, {1, 1, 1}, Layers::k_Environment);
    // The owner stands in the swing on a target layer too.
    m.owner.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    // Puts the owner on the layer the weapon hits, so the mask does not spare it; only the link
    // made by SetOwner does. The friendly wall is the opposite case, spared by its layer alone.
    Damageable& self = Target(m.owner, Layers::k_Enemy);
    m.tw.StepFrames(1, k_Step);
    m.weapon.BeginAttack(true);
    m.tw.StepFrames(1, k_Step);
    EXPECT_EQ(enemy.GetComponent<Damageable>()->currentHitPoints(), 9);
    EXPECT_EQ(friendly.GetComponent<Damageable>()->currentHitPoints(), 10);
    EXPECT_EQ(self.currentHitPoints(), 10);

    m.weapon.EndAttack();
    // Without this, a protected spell after the first hit could be what keeps the points at 9. Now
    // it can only be the ended attack.
    enemy.GetComponent<Damageable>()->isInvulnerable = false;
    m.tw.StepFrames(3, k_Step);
    EXPECT_EQ(enemy.GetComponent<Damageable>()->currentHitPoints(), 9);
}

TEST(Ballistics, ArcsReachTheTargetOrFlyTheFlatFallback) {
    const Vector3 g{0, -9.81f, 0};
    const float s = 12;
    struct Case {
        ShotType type;
        Vector3 delta;
    };
    const Case reachable[] = {{ShotType::HIGHEST_SHOT, {6, 1, 4}},
                              {ShotType::MOST_DIRECT, {6, 1, 4}},
                              {ShotType::LOWEST_SPEED, {6, 1, 4}},
                              {ShotType::MOST_DIRECT, {0, -3, 5}}};
    for (const Case& c : reachable) {
        const Vector3 v = LaunchVelocity(c.type, c.delta, g, s);
        const float flat = std::sqrt(v.x * v.x + v.z * v.z);
        // Flight time comes from the horizontal distance over the horizontal speed, so the cases
        // here need some horizontal distance. The position at that time, v * t + g * t² / 2, must
        // then be the target, height included.
        const float t = std::sqrt(c.delta.x * c.delta.x + c.delta.z * c.delta.z) / flat;
        const Vector3 landed = v * t + g * (0.5f * t * t);
        EXPECT_NEAR((landed - c.delta).magnitude(), 0, 1e-3f) << int(c.type);
        // LOWEST_SPEED picks its own speed instead of s. The least speed that reaches {6, 1, 4} is
        // sqrt(9.81 * (1 + sqrt(53))), about 9.0, well away from 12.
        if (c.type != ShotType::LOWEST_SPEED)
            EXPECT_NEAR(v.magnitude(), s, 1e-3f);
        else
            EXPECT_GT(std::fabs(v.magnitude() - s), 0.5f);
    }
    const Vector3 high = LaunchVelocity(ShotType::HIGHEST_SHOT, {6, 1, 4}, g, s);
    const Vector3 direct = LaunchVelocity(ShotType::MOST_DIRECT, {6, 1, 4}, g, s);
    // Two arcs of speed 12 reach this target. The steep one leaves with about 11.6 upwards, the
    // flat one with about 4.7.
    EXPECT_GT(high.y, direct.y + 1);

    struct Flat {
        ShotType type;
        Vector3 delta, gravity;
        Vector3 expected;
    };
    // The fallback is the horizontal direction times s, plus 0.7 * s upwards. For {3, 0, 4},
    // length 5, the direction is {0.6, 0, 0.8}, which gives {7.2, 8.4, 9.6}. With no horizontal
    // distance that part must be zero rather than a division by zero. At speed 12 the range on
    // level ground is about 14.7 m, so 100 m is far out of reach.
    const Flat fallbacks[] = {
        {ShotType::HIGHEST_SHOT, {100, 0, 0}, g, {s, 0.7f * s, 0}}, // out of reach
        {ShotType::MOST_DIRECT, {0, 100, 0}, g, {0, 0.7f * s, 0}},  // straight above, too far
        {ShotType::MOST_DIRECT, {0, 0, 0}, g, {0, 0.7f * s, 0}},    // no flight time
        {ShotType::HIGHEST_SHOT, {0, 0, 0}, g, {0, s, 0}},          // straight up and back
        {ShotType::HIGHEST_SHOT, {3, 0, 4}, {}, {0.6f * s, 0.7f * s, 0.8f * s}}, // no gravity
        {ShotType::LOWEST_SPEED, {3, 0, 4}, {}, {0.6f * s, 0.7f * s, 0.8f * s}},
    };
    for (const Flat& c : fallbacks) {
        const Vector3 v = LaunchVelocity(c.type, c.delta, c.gravity, s);
        EXPECT_NEAR((v - c.expected).magnitude(), 0, 1e-4f)
            << int(c.type) << " " << c.delta.x << "," << c.delta.y;
    }
}

namespace {

// The weapon gets its template before the first frame is stepped, and the pool is filled by the
// time a test starts. The fuse is captured by value, so the template does not depend on the
// constructor's parameter still existing.
struct Launcher {
    TestWorld tw;
    SceneObject& thrower = tw.world().CreateObject("Thrower");
    RangeWeapon& weapon = thrower.AddComponent<RangeWeapon>();
    float fuse;
    explicit Launcher(float fuseSeconds = 0.5f) : fuse(fuseSeconds) {
        Layers::Register();
        weapon.muzzleOffset = {0, 1, 0.5f};
        weapon.projectile = MakeTemplate("Grenade", [fuseSeconds](SceneObject& root) {
            root.AddComponent<Rigidbody>();
            root.AddComponent<SphereCollider>().SetRadius(0.1f);
            auto& g = root.AddComponent<GrenadierGrenade>();
            g.explosionTimer = fuseSeconds;
            g.shotType = ShotType::MOST_DIRECT; // lands 2.5 m away after about 0.45 s
            g.projectileSpeed = 6;
            g.explosionRadius = 2;
            g.damageMask = 1u << Layers::k_Player;
            g.damageAmount = 2;
        });
        tw.StepFrames(1, k_Step);
    }
    // Gives null when nothing is loaded, since a dynamic_cast of a null pointer stays null.
    GrenadierGrenade* Loaded() {
        return dynamic_cast<GrenadierGrenade*>(weapon.loadedProjectile());
    }
};

} // namespace

TEST(RangeWeapon, LoadedGrenadeWaitsInTheMuzzleItsClockStartsWhenThrown) {
    Launcher l;
    ASSERT_EQ(l.weapon.projectilePool().instances().size(), 20u);
    l.weapon.LoadProjectile();
    GrenadierGrenade* grenade = l.Loaded();
    ASSERT_NE(grenade, nullptr);
    EXPECT_EQ(&grenade->transform().parent()->sceneObject(), &l.thrower);
    EXPECT_EQ(grenade->transform().localPosition(), (Vector3{0, 1, 0.5f}));
    l.weapon.LoadProjectile(); // already loaded: the same one
    EXPECT_EQ(l.Loaded(), grenade);

    // One second in the muzzle against a fuse of 0.5 s: a clock that started at loading would have
    // set the grenade off here.
    l.tw.StepSeconds(2 * l.fuse, k_Step); // held past its fuse
    EXPECT_TRUE(grenade->sceneObject().activeSelf());
    EXPECT_EQ(l.Loaded(), grenade);

    SceneObject& victim = l.tw.world().CreateObject("Victim");
    victim.transform().SetPosition({0, 1, 3});
    victim.AddComponent<SphereCollider>().SetRadius(0.5f);
    Damageable& hurt = Target(victim, Layers::k_Player);
    // Lets the victim's collider and Damageable come into play before the throw.
    l.tw.StepFrames(1, k_Step);

    l.weapon.Attack({0, 1, 3});
    EXPECT_EQ(l.weapon.loadedProjectile(), nullptr);
    EXPECT_EQ(grenade->transform().parent(), nullptr);
    EXPECT_TRUE(grenade->fired());
    // 0.4 s after the throw the fuse still runs, and 0.2 s later it has passed 0.5 s. The
    // explosion near z = 3 has radius 2 and takes 2 points, so 10 becomes 8.
    l.tw.StepSeconds(l.fuse - 0.1f, k_Step);
    EXPECT_TRUE(grenade->sceneObject().activeSelf());
    l.tw.StepSeconds(0.2f, k_Step);
    EXPECT_FALSE(grenade->sceneObject().activeSelf()); // exploded, back in the pool
    EXPECT_EQ(hurt.currentHitPoints(), 8);
}

TEST(RangeWeapon, EmptyPoolSkipsTheShotAndAnExplodedLoadIsDropped) {
    // With a fuse of 100 s no grenade comes back by itself, so 20 throws use up the whole pool.
    // Attack loads for itself when the muzzle is empty.
    Launcher l(100);
    for (int i = 0; i < 20; ++i)
        l.weapon.Attack({0, 0, 50});
    l.tw.ExpectWarning("[POOL] All 20 pooled");
    l.weapon.Attack({0, 0, 50});
    l.weapon.LoadProjectile();
    EXPECT_EQ(l.weapon.loadedProjectile(), nullptr);

    // One comes back: the next load gets it; exploding in the muzzle drops it.
    auto* first = dynamic_cast<GrenadierGrenade*>(l.weapon.projectilePool().instances()[0].get());
    // Returns the grenade to the pool within the call, with no frame stepped. As the only free
    // one, it has to be what the next load gets.
    first->Explosion();
    l.weapon.LoadProjectile();
    ASSERT_EQ(l.Loaded(), first);
    // The weapon must let go of it here; otherwise it would go on holding a grenade that the pool
    // may hand out again.
    first->Explosion();
    EXPECT_EQ(l.weapon.loadedProjectile(), nullptr);
}
