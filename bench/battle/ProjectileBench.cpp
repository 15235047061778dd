// 5,000 live pooled projectiles flying into a field of 1,000 enemy bodies, one fixed step per
// frame: the cost per projectile per step, the heap allocations per step once the pools are
// warm (goal 0), and the contacts per step. A projectile that hits or falls out goes back to
// its pool and is fired again from it, so 5,000 fly at every step.

#include "bench/support/AllocationCounter.h"
#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"

#include "battle/health/DamageZone.h"
#include "battle/health/Damager.h"
#include "battle/health/Targetable.h"
#include "battle/projectiles/LinearProjectile.h"
#include "battle/projectiles/ProjectileHelpers.h"

#include "core/PoolManager.h"
#include "core/Poolable.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace Engine;
using namespace TowerDefense;
using ActionGameFramework::Projectiles::LinearProjectile;
namespace Layers = Content::BattleLayers;

constexpr int k_Projectiles = 5000;
constexpr int k_Bodies = 1000;
constexpr float k_Step = 0.02f;

TemplateRef ProjectileTemplate() {
    return MakeTemplate("Bolt", [](SceneObject& root) {
        root.layer = Layers::k_PlayerProjectile;
        root.AddComponent<SphereCollider>().SetRadius(0.1f);
        auto& body = root.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 1;
        damager.alignment = &Content::BattleSides::Get().player;
        root.AddComponent<Towers::Projectiles::ContactDestroyer>().yDestroyPoint = -1;
        root.AddComponent<LinearProjectile>().startSpeed = 20;
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = k_Projectiles;
    });
}

struct Field {
    std::mt19937 rng{42};
    std::uniform_real_distribution<float> across{-50, 50};
    TemplateRef bolt = ProjectileTemplate();
    std::vector<Ref<LinearProjectile>> live;

    Field() {
        Layers::Apply();
        World::BuildScope scope(World::current());
        CreateObject("PoolManager").AddComponent<Core::Utilities::PoolManager>();
        for (int i = 0; i < k_Bodies; ++i) {
            SceneObject& o = CreateObject("Enemy");
            o.layer = Layers::k_Enemy;
            o.transform().SetPosition({float(i % 40) * 2.5f - 50, 0.5f, float(i / 40) * 4 - 50});
            o.AddComponent<SphereCollider>().SetRadius(0.5f);
            auto& t = o.AddComponent<ActionGameFramework::Health::Targetable>();
            t.configuration.maxHealth = t.configuration.startingHealth = 1e30f;
            t.configuration.alignment = &Content::BattleSides::Get().enemy;
            o.AddComponent<ActionGameFramework::Health::DamageCollider>();
        }
    }
    void Fire(LinearProjectile& p) {
        const Vector3 from{across(rng), 0.5f, -60};
        const Vector3 to{across(rng), 0.5f, 60};
        p.FireAtPoint(from, to);
    }
    /// Fires pooled projectiles until k_Projectiles fly; how many were fired.
    int TopUp() {
        int fired = 0;
        while (int(live.size()) < k_Projectiles) {
            auto* p = Core::Utilities::Poolable::TryGetPoolable<LinearProjectile>(bolt);
            live.emplace_back(p);
            Fire(*p);
            ++fired;
        }
        for (Ref<LinearProjectile>& p : live)
            if (LinearProjectile* projectile = p.get();
                !projectile->sceneObject().activeInHierarchy()) {
                auto* again = Core::Utilities::Poolable::TryGetPoolable<LinearProjectile>(bolt);
                p = again;
                Fire(*again);
                ++fired;
            }
        return fired;
    }
};

void BM_ProjectilesAgainstBodies(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    Time::SetFixedDeltaTime(k_Step);
    Field field;
    world.Step(k_Step);
    for (int i = 0; i < 100; ++i) { // warm-up: pools, pair caches, contact buffers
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
    const double steps = double(state.iterations());
    state.counters["per_projectile"] = benchmark::Counter(
        steps * k_Projectiles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/step"] = double(Bench::AllocationCount() - before) / steps;
    state.counters["refire_allocs/step"] = double(refireAllocations) / steps;
    state.counters["refired/step"] = double(refired) / steps;
    state.counters["live"] = double(field.live.size());
}

} // namespace

BENCHMARK(BM_ProjectilesAgainstBodies)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5);

BENCHMARK_MAIN();
