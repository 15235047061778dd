// 5,000 live pooled projectiles flying into a field of 1,000 enemy bodies, one fixed step per
// frame: the cost per projectile per step, the heap allocations per step once the pools are
// warm (goal 0), and the contacts per step. A projectile that hits or falls out goes back to
// its pool and is fired again from it, so 5,000 fly at every step.
//
// Two kinds: straight bolts fired by hand, and homing rockets fired through a HomingLauncher at
// a random body, each with a trail effect that follows it, lingers after the hit and pools
// itself. `refire_allocs/step` is what the re-firing allocates (the pools' getting and the
// launch); the rest of `allocs/step` is the step itself.

#include "bench/support/AllocationCounter.h"
#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"

#include "battle/health/DamageZone.h"
#include "battle/health/Damager.h"
#include "battle/health/Targetable.h"
#include "battle/projectiles/LinearProjectile.h"
#include "battle/projectiles/PoolableEffect.h"
#include "battle/projectiles/ProjectileHelpers.h"
#include "battle/towers/Launcher.h"

#include "core/PoolManager.h"
#include "core/Poolable.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace Engine;
using namespace TowerDefense;
using ActionGameFramework::Health::Targetable;
using ActionGameFramework::Projectiles::HomingLinearProjectile;
using ActionGameFramework::Projectiles::LinearProjectile;
namespace Layers = Content::BattleLayers;

constexpr int k_Projectiles = 5000;
constexpr int k_Bodies = 1000;
constexpr float k_Step = 0.02f;

enum class Kind { Bolt, Rocket };

TemplateRef TrailTemplate() {
    return MakeTemplate("Trail", [](SceneObject& root) {
        root.AddComponent<TrailRenderer>().time = 0.1f;
        root.AddComponent<Effects::PoolableEffect>().initialPoolCapacity = k_Projectiles;
        root.AddComponent<Effects::SelfDestroyTimer>().time = 0.1f;
    });
}

TemplateRef ProjectileTemplate(Kind kind) {
    const TemplateRef trail = kind == Kind::Rocket ? TrailTemplate() : nullptr;
    return MakeTemplate(kind == Kind::Rocket ? "Rocket" : "Bolt", [kind, trail](SceneObject& root) {
        root.layer = Layers::k_PlayerProjectile;
        root.AddComponent<SphereCollider>().SetRadius(0.1f);
        auto& body = root.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 1;
        damager.alignment = &Content::BattleSides::Get().player;
        root.AddComponent<Towers::Projectiles::ContactDestroyer>().yDestroyPoint = -1;
        if (kind == Kind::Rocket) {
            root.AddComponent<HomingLinearProjectile>().startSpeed = 20;
            root.AddComponent<Effects::ProjectileEffect>().effectTemplate = trail;
        } else {
            root.AddComponent<LinearProjectile>().startSpeed = 20;
        }
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = k_Projectiles;
    });
}

struct Field {
    Kind kind;
    std::mt19937 rng{42};
    std::uniform_real_distribution<float> across{-50, 50};
    TemplateRef projectile;
    std::vector<Ref<LinearProjectile>> live;
    std::vector<Targetable*> targets;
    Towers::TowerLaunchers::HomingLauncher* launcher = nullptr;
    Towers::TowerLaunchers::FiringPoints muzzle;

    explicit Field(Kind k) : kind(k), projectile(ProjectileTemplate(k)) {
        Layers::Apply();
        World::BuildScope scope(World::current());
        CreateObject("PoolManager").AddComponent<Core::Utilities::PoolManager>();
        SceneObject& tower = CreateObject("Launcher");
        launcher = &tower.AddComponent<Towers::TowerLaunchers::HomingLauncher>();
        muzzle.emplace_back(&tower.CreateChild("Muzzle"));
        for (int i = 0; i < k_Bodies; ++i) {
            SceneObject& o = CreateObject("Enemy");
            o.layer = Layers::k_Enemy;
            o.transform().SetPosition({float(i % 40) * 2.5f - 50, 0.5f, float(i / 40) * 4 - 50});
            o.AddComponent<SphereCollider>().SetRadius(0.5f);
            auto& t = o.AddComponent<Targetable>();
            t.configuration.maxHealth = t.configuration.startingHealth = 1e30f;
            t.configuration.alignment = &Content::BattleSides::Get().enemy;
            o.AddComponent<ActionGameFramework::Health::DamageCollider>();
            targets.push_back(&t);
        }
    }
    /// Fires one projectile from the pool; null when the pool gave none.
    LinearProjectile* FireOne() {
        const Vector3 from{across(rng), 0.5f, -60};
        if (kind == Kind::Bolt) {
            auto* p = Core::Utilities::Poolable::TryGetPoolable<LinearProjectile>(projectile);
            if (p)
                p->FireAtPoint(from, {across(rng), 0.5f, 60});
            return p;
        }
        // The launcher's own path for one pooled copy and a firing point.
        auto* p = Core::Utilities::Poolable::TryGetPoolable<HomingLinearProjectile>(projectile);
        if (!p)
            return nullptr;
        Targetable& target = *targets[size_t(rng() % targets.size())];
        muzzle.front()->transform().SetPosition(from);
        launcher->Launch(target, p->sceneObject(), *muzzle.front());
        return p;
    }
    /// Fires pooled projectiles until k_Projectiles fly; how many were fired.
    int TopUp() {
        int fired = 0;
        while (int(live.size()) < k_Projectiles) {
            live.emplace_back(FireOne());
            ++fired;
        }
        for (Ref<LinearProjectile>& p : live)
            if (LinearProjectile* projectile = p.get();
                !projectile || !projectile->sceneObject().activeInHierarchy()) {
                p = FireOne();
                ++fired;
            }
        return fired;
    }
};

void BM_ProjectilesAgainstBodies(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    Time::SetFixedDeltaTime(k_Step);
    Field field(Kind(state.range(0)));
    world.Step(k_Step);
    // Warm-up: pools, pair caches, contact buffers, and flights in their steady mix.
    for (int i = 0; i < 1500; ++i) {
        field.TopUp();
        world.Step(k_Step);
    }
    int64_t refired = 0;
    uint64_t refireAllocations = 0;
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        const uint64_t start = Bench::AllocationCount();
        refired += field.TopUp();
        refireAllocations += Bench::AllocationCount() - start;
        world.Step(k_Step);
    }
    // Read before the counters below are stored: their map's nodes are allocations too.
    const uint64_t allocations = Bench::AllocationCount() - before;
    const double steps = double(state.iterations());
    state.counters["per_projectile"] = benchmark::Counter(
        steps * k_Projectiles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/step"] = double(allocations) / steps;
    state.counters["refire_allocs/step"] = double(refireAllocations) / steps;
    state.counters["refired/step"] = double(refired) / steps;
    state.counters["live"] = double(field.live.size());
}

} // namespace

BENCHMARK(BM_ProjectilesAgainstBodies)
    ->ArgName("rockets")
    ->Arg(int(Kind::Bolt))
    ->Arg(int(Kind::Rocket))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5);

BENCHMARK_MAIN();
