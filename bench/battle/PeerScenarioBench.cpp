// The battle scenario that bench/peer scripts for another engine, played by the game's own
// battle classes, so the two frame times can be set side by side (bench/peer/run does that).
//
// The scenario, rule for rule:
// - a 128 x 128 ground (a box, top at y = 0);
// - a route of 10 path nodes in an S (5 runs of 112 and 4 of 28 units, 672 in all) at y = 1;
//   each node is a small trigger whose selector names the next one, the last is the end;
// - N agents (a sphere of radius 0.5 on a kinematic body, as the peer's; health 10, speed 3)
//   always alive: all start at seeded random arc lengths along the route; one killed or at the
//   end leaves (back to its pool) and is sent again from the first node at full health; agents
//   do not meet each other;
// - M towers spaced evenly by arc length (s = (i + 0.5) 672 / M), alternately left and right,
//   3 units off the centre line at y = 1; each a Tower whose level has a Targetter (a trigger
//   sphere of radius uniform in [4, 6]) and an AttackAffector (fire rate uniform in [1, 4] a
//   second) firing a hitscan attack of 1 damage; drawn from one generator seeded 12345, radius
//   then rate per tower, then the agents' start positions (the generator is ScenarioRandom,
//   which the peer's script implements too, so both sides play the very same draws);
// - a fixed step of 1/60 s and one step per frame; 300 frames of warm-up, 3,000 measured.
//
// Reported per run, like the peer: frame p50/p95/p99 (and per phase: the FixedUpdate walk, the
// physics step with its trigger hooks, the Update walk, the rest of the frame), shots, hits,
// kills, agents that reached the end, targets in range (sampled every 100 frames), trigger
// enters of the ranges, heap allocations per frame. Checked in the same run, every frame: the
// level's enemy count equals the agents out of the pool, no NaN position, no error logged (a
// pooled item returned twice is one); and a second run from the same seed ends in the same state
// hash.

#include "bench/battle/ErrorCounter.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Table.h"
#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"

#include "battle/agents/Agent.h"
#include "battle/agents/Node.h"
#include "battle/health/Damager.h"
#include "battle/level/LevelManager.h"
#include "battle/level/WaveManager.h"
#include "battle/towers/AttackAffector.h"
#include "battle/towers/Launcher.h"
#include "battle/towers/Targetter.h"
#include "battle/towers/Tower.h"
#include "battle/towers/TowerLevel.h"

#include "core/PoolManager.h"
#include "core/Poolable.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/StateHash.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace TowerDefense;
using Engine::SceneObject;
using Engine::TemplateRef;
using Engine::Vector3;
namespace Layers = Content::BattleLayers;
using Clock = std::chrono::steady_clock;

constexpr float k_Dt = 1.0f / 60.0f;
constexpr int k_WarmUpFrames = 300;
constexpr int k_MeasuredFrames = 3000;
constexpr float k_AgentY = 1;
constexpr float k_AgentRadius = 0.5f;
constexpr float k_AgentSpeed = 3;
constexpr float k_AgentHealth = 10;
constexpr float k_TowerOffset = 3;
constexpr float k_NodeRadius = 0.1f;
constexpr uint32_t k_Seed = 12345;

const bool k_Rows = Bench::DeclareRow("BM_PeerScenario/agents:1000/towers:200",
                                      {.what = "battle frame p50, 1000 agents, 200 towers",
                                       .value = "p50_ms",
                                       .unit = "ms",
                                       .goal = "< 0.45 ms"});

// What one run counts; the hooks below add to the run's tally.
struct Tally {
    int64_t shots = 0;
    int64_t hits = 0;
    int64_t kills = 0;
    int64_t reached = 0;
    int64_t enters = 0;
};
Tally* g_Tally = nullptr;

// The scenario's draws, the same on both sides: state = (state * 1103515245 + 12345) mod 2^31,
// a draw is state / 2^31 in [0, 1).
struct ScenarioRandom {
    uint32_t state = k_Seed;
    float Unit() {
        state = (state * 1103515245u + 12345u) & 0x7fffffffu;
        return float(double(state) / 2147483648.0);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
};

// The S route: waypoints and the arc length of each.
struct Route {
    std::vector<Vector3> points;
    std::vector<float> arc;

    Route() {
        const float zs[] = {-56, -28, 0, 28, 56};
        for (int i = 0; i < 5; ++i) {
            const float from = i % 2 == 0 ? -56.0f : 56.0f;
            points.push_back({from, k_AgentY, zs[i]});
            points.push_back({-from, k_AgentY, zs[i]});
        }
        arc.push_back(0);
        for (size_t i = 1; i < points.size(); ++i)
            arc.push_back(arc.back() + (points[i] - points[i - 1]).magnitude());
    }
    float length() const { return arc.back(); }
    /// The point at arc length s and the index of the waypoint after it.
    Vector3 PointAt(float s, size_t& next) const {
        for (size_t i = 1; i < points.size(); ++i)
            if (s <= arc[i] || i + 1 == points.size()) {
                const float f = std::clamp((s - arc[i - 1]) / (arc[i] - arc[i - 1]), 0.0f, 1.0f);
                next = i;
                return points[i - 1] + (points[i] - points[i - 1]) * f;
            }
        next = points.size() - 1;
        return points.back();
    }
};

// An agent of the game that walks its node path the way the scenario does, with no
// navigation mesh: straight to the point of the node it heads for, in the fixed step, at the
// scenario's speed. The nodes' triggers send it on; at the end it leaves, counted as having
// reached it.
class RouteAgent final : public Agents::Agent {
public:
    float speed = k_AgentSpeed;

    /// A new life at `at`, heading for `node`.
    void Begin(Vector3 at, Nodes::Node& node) {
        transform().SetPosition(at);
        Initialize();
        SetNode(node);
        MoveToNode();
    }
    void TakeDamage(float damage, Vector3 point,
                    const Core::Health::IAlignmentProvider* alignment) override {
        const bool wasAlive = !isDead();
        Agents::Agent::TakeDamage(damage, point, alignment);
        if (g_Tally && wasAlive) {
            ++g_Tally->hits;
            if (isDead())
                ++g_Tally->kills;
        }
    }

protected:
    // The walk below replaces the one on the navigation mesh; nothing else is done per frame.
    void Update() override {}
    void PathUpdate() override {}
    void OnPartialPathUpdate() override {}
    void NavigateTo(Vector3 point) override {
        m_Target = point;
        m_Walking = true;
    }
    void FixedUpdate() override {
        if (m_Walking) {
            const Vector3 here = transform().position();
            const Vector3 to = m_Target - here;
            const float distance = to.magnitude();
            const float step = speed * Engine::Time::fixedDeltaTime();
            transform().SetPosition(distance <= step ? m_Target : here + to * (step / distance));
        }
        Agents::Agent::FixedUpdate();
    }
    void HandleDestinationReached() override {
        Agents::Agent::HandleDestinationReached();
        m_Walking = false;
        if (g_Tally)
            ++g_Tally->reached;
        Remove();
    }

private:
    Vector3 m_Target;
    bool m_Walking = false;
};

// The hitscan launcher of the game, counting what it fires.
class CountingHitscanLauncher final : public Towers::TowerLaunchers::HitscanLauncher {
public:
    using HitscanLauncher::Launch;
    void Launch(Towers::TowerLaunchers::Targetable& enemy, SceneObject& attack,
                SceneObject& firingPoint) override {
        if (g_Tally)
            ++g_Tally->shots;
        HitscanLauncher::Launch(enemy, attack, firingPoint);
    }
};

// Keeps N agents alive: every frame it sends out as many as have left.
class Respawner final : public Engine::Component {
public:
    TemplateRef agentTemplate;
    Engine::Ref<Nodes::Node> start;
    int agents = 0;

protected:
    void Update() override {
        Level::LevelManager* level = Level::LevelManager::instance();
        Nodes::Node* node = start.get();
        if (!level || !node)
            return;
        while (level->numberOfEnemies() < agents) {
            auto* agent = Core::Utilities::Poolable::TryGetPoolable<RouteAgent>(agentTemplate);
            if (!agent)
                return;
            agent->Begin(node->transform().position(), *node);
        }
    }
};

// Time stamps inside the frame: one system runs its fixed step before the physics, the other
// after it and around the Update walk.
using Stamp = Clock::time_point;
struct PhaseStamps {
    Stamp moved, simulated, updateStart, updated;
    int64_t fixedSteps = 0;
};
PhaseStamps* g_Stamps = nullptr;

class BeforePhysicsClock final : public Engine::WorldSystem {
public:
    static constexpr Engine::SystemOrder k_Order =
        Engine::SystemOrder(int32_t(Engine::SystemOrder::Physics) - 1);
    void FixedSimulate(float) override {
        if (g_Stamps)
            g_Stamps->moved = Clock::now();
    }
};

class AfterPhysicsClock final : public Engine::WorldSystem {
public:
    static constexpr Engine::SystemOrder k_Order = Engine::SystemOrder::Game;
    void FixedSimulate(float) override {
        if (g_Stamps) {
            g_Stamps->simulated = Clock::now();
            ++g_Stamps->fixedSteps;
        }
    }
    void FrameNavigate(float) override {
        if (g_Stamps)
            g_Stamps->updateStart = Clock::now();
    }
    void FrameAnimate(float) override {
        if (g_Stamps)
            g_Stamps->updated = Clock::now();
    }
};

TemplateRef AgentTemplate(int agents) {
    return Engine::MakeTemplate("RouteAgent", [agents](SceneObject& root) {
        root.layer = Layers::k_Enemy;
        root.AddComponent<Engine::SphereCollider>().SetRadius(k_AgentRadius);
        auto& body = root.AddComponent<Engine::Rigidbody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& agent = root.AddComponent<RouteAgent>();
        agent.configuration.maxHealth = agent.configuration.startingHealth = k_AgentHealth;
        agent.configuration.alignment = &Content::BattleSides::Get().enemy;
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = agents;
    });
}

TemplateRef BeamTemplate() {
    return Engine::MakeTemplate("Beam", [](SceneObject& root) {
        root.AddComponent<Towers::TowerLaunchers::HitscanAttack>().delay = k_Dt / 2;
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 1;
        damager.alignment = &Content::BattleSides::Get().player;
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 256;
    });
}

TemplateRef TowerTemplate(float radius, float fireRate, const TemplateRef& beam) {
    const TemplateRef level = Engine::MakeTemplate("Level", [=](SceneObject& root) {
        root.layer = Layers::k_Range;
        root.AddComponent<Towers::TowerLevel>();
        auto& range = root.AddComponent<Engine::SphereCollider>();
        range.SetRadius(radius);
        range.SetTrigger(true);
        auto& targetter = root.AddComponent<Targetting::Targetter>();
        targetter.attachedCollider = &range;
        root.AddComponent<CountingHitscanLauncher>();
        auto& attack = root.AddComponent<Affectors::AttackAffector>();
        attack.projectile = beam;
        attack.projectilePoints = {&root};
        attack.fireRate = fireRate;
        attack.towerTargetter = &targetter;
    });
    return Engine::MakeTemplate("Tower", [=](SceneObject& root) {
        root.layer = Layers::k_Tower;
        auto& tower = root.AddComponent<Towers::Tower>();
        tower.levels = {level};
        tower.enemyLayerMask = Layers::Mask(Layers::k_Enemy);
        tower.configuration.alignment = &Content::BattleSides::Get().player;
    });
}

double Ms(Stamp from, Stamp to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct RunResult {
    std::vector<double> frame, move, physics, update, rest;
    Tally tally;
    double pairsAverage = 0;
    double allocationsPerFrame = 0;
    int64_t fixedSteps = 0;
    int64_t badCounts = 0;
    int64_t nanPositions = 0;
    int64_t errors = 0;
    int64_t doubleReturns = 0;
    std::string firstError;
    uint64_t stateHash = 0;
};

RunResult Run(int agents, int towers) {
    RunResult result;
    g_Tally = &result.tally;
    PhaseStamps stamps;
    Bench::ErrorCounter errorCounter;
    const Engine::Log::SinkRegistration sink = Engine::Log::AddSink(errorCounter);
    {
        Engine::WorldConfig config;
        config.dataFolder = std::filesystem::temp_directory_path() / "manehaven-bench-peer";
        config.deviceId = "bench";
        config.seed = k_Seed;
        Engine::World world(config);
        Engine::Time::SetFixedDeltaTime(k_Dt);
        world.GetSystem<BeforePhysicsClock>();
        world.GetSystem<AfterPhysicsClock>();
        ScenarioRandom random;

        const Route route;
        const TemplateRef agentTemplate = AgentTemplate(agents);
        const TemplateRef beam = BeamTemplate();
        std::vector<Engine::Ref<Nodes::Node>> nodes;
        std::vector<Engine::Ref<Towers::Tower>> placed;
        Level::LevelManager* level = nullptr;
        {
            Engine::World::BuildScope scope(world);
            Layers::Apply();
            Engine::CreateObject("PoolManager").AddComponent<Core::Utilities::PoolManager>();
            SceneObject& ground = Engine::CreateObject("Ground");
            ground.layer = Layers::k_Ground;
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<Engine::BoxCollider>().SetSize({128, 1, 128});

            for (size_t i = 0; i < route.points.size(); ++i) {
                SceneObject& o = Engine::CreateObject("Node" + std::to_string(i));
                o.layer = Layers::k_Node;
                o.transform().SetPosition(route.points[i]);
                auto& trigger = o.AddComponent<Engine::SphereCollider>();
                trigger.SetRadius(k_NodeRadius);
                trigger.SetTrigger(true);
                nodes.emplace_back(&o.AddComponent<Nodes::Node>());
            }
            for (size_t i = 0; i + 1 < nodes.size(); ++i)
                nodes[i]->sceneObject().AddComponent<Nodes::FixedNodeSelector>().linkedNodes = {
                    nodes[i + 1]};

            SceneObject& levelObject = Engine::CreateObject("LevelManager");
            level = &levelObject.AddComponent<Level::LevelManager>();
            levelObject.AddComponent<Level::WaveManager>();
            auto& respawner = levelObject.AddComponent<Respawner>();
            respawner.agentTemplate = agentTemplate;
            respawner.start = nodes.front();
            respawner.agents = agents;
        }
        for (int i = 0; i < towers; ++i) {
            const float radius = random.Range(4, 6);
            const float rate = random.Range(1, 4);
            size_t next = 0;
            const float s = (float(i) + 0.5f) * route.length() / float(towers);
            const Vector3 p = route.PointAt(s, next);
            const Vector3 dir = (route.points[next] - route.points[next - 1]).normalized();
            const Vector3 perp{-dir.z, 0, dir.x};
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            SceneObject& copy = TowerTemplate(radius, rate, beam)
                                    ->Instantiate(p + perp * (side * k_TowerOffset),
                                                  Engine::Quaternion::identity());
            auto* tower = copy.GetComponent<Towers::Tower>();
            tower->Initialize(nullptr, {});
            placed.emplace_back(tower);
        }
        for (int i = 0; i < agents; ++i) {
            size_t next = 0;
            const Vector3 at = route.PointAt(random.Unit() * route.length(), next);
            auto* agent = Core::Utilities::Poolable::TryGetPoolable<RouteAgent>(agentTemplate);
            agent->Begin(at, *nodes[next]);
        }
        level->BuildingCompleted(); // the towers' affectors work from here on
        for (const auto& tower : placed)
            if (Towers::TowerLevel* live = tower->currentTowerLevel())
                if (auto* targetter = live->GetComponent<Targetting::Targetter>())
                    (void)targetter->targetEntersRange().Subscribe(live->sceneObject(),
                                                                   [](Targetting::Targetable&) {
                                                                       if (g_Tally)
                                                                           ++g_Tally->enters;
                                                                   });

        const auto checkFrame = [&] {
            int active = 0;
            world.ForEachObject([&](SceneObject& o) {
                if (o.activeInHierarchy())
                    if (auto* agent = o.GetComponent<RouteAgent>()) {
                        ++active;
                        const Vector3 p = agent->transform().position();
                        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                            ++result.nanPositions;
                    }
            });
            if (active != level->numberOfEnemies())
                ++result.badCounts;
        };
        for (int i = 0; i < k_WarmUpFrames; ++i) {
            world.Step(k_Dt);
            checkFrame();
        }
        const Tally warm = result.tally;
        const int64_t stepsBefore = stamps.fixedSteps;
        g_Stamps = &stamps;
        // The frame lists grow outside the counted span, but they should not move mid-run either.
        for (std::vector<double>* list :
             {&result.frame, &result.move, &result.physics, &result.update, &result.rest})
            list->reserve(k_MeasuredFrames);
        uint64_t allocations = 0;
        int64_t pairs = 0;
        int samples = 0;
        for (int i = 0; i < k_MeasuredFrames; ++i) {
            const uint64_t allocationsBefore = Bench::AllocationCount();
            const Stamp start = Clock::now();
            world.Step(k_Dt);
            const Stamp end = Clock::now();
            allocations += Bench::AllocationCount() - allocationsBefore;
            result.frame.push_back(Ms(start, end));
            result.move.push_back(Ms(start, stamps.moved));
            result.physics.push_back(Ms(stamps.moved, stamps.simulated));
            result.update.push_back(Ms(stamps.updateStart, stamps.updated));
            result.rest.push_back(Ms(stamps.updated, end));
            checkFrame();
            if ((i + 1) % 100 == 0) {
                for (const auto& tower : placed)
                    if (Towers::TowerLevel* live = tower->currentTowerLevel())
                        if (auto* targetter = live->GetComponent<Targetting::Targetter>())
                            pairs += int64_t(targetter->GetAllTargets().size());
                ++samples;
            }
        }
        g_Stamps = nullptr;
        result.fixedSteps = stamps.fixedSteps - stepsBefore;
        result.tally.shots -= warm.shots;
        result.tally.hits -= warm.hits;
        result.tally.kills -= warm.kills;
        result.tally.reached -= warm.reached;
        result.tally.enters -= warm.enters;
        result.pairsAverage = double(pairs) / double(std::max(samples, 1));
        result.allocationsPerFrame = double(allocations) / k_MeasuredFrames;
        result.stateHash = Engine::StateHash(world);
    }
    g_Tally = nullptr;
    result.errors = errorCounter.errors;
    result.doubleReturns = errorCounter.doubleReturns;
    result.firstError = errorCounter.first;
    return result;
}

void BM_PeerScenario(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    const int agents = int(state.range(0));
    const int towers = int(state.range(1));
    RunResult run;
    bool sameHash = true;
    for (auto _ : state) {
        run = Run(agents, towers);
        state.PauseTiming();
        sameHash = sameHash && Run(agents, towers).stateHash == run.stateHash;
        state.ResumeTiming();
    }
    // Percentiles by the peer's own rule, so both sides' figures are read alike.
    const auto phase = [&](const char* name, const std::vector<double>& v) {
        state.counters[std::string(name) + "_p50_ms"] = Bench::NearestRankPercentile(v, 0.50);
        state.counters[std::string(name) + "_p95_ms"] = Bench::NearestRankPercentile(v, 0.95);
        state.counters[std::string(name) + "_p99_ms"] = Bench::NearestRankPercentile(v, 0.99);
    };
    state.counters["p50_ms"] = Bench::NearestRankPercentile(run.frame, 0.50);
    state.counters["p95_ms"] = Bench::NearestRankPercentile(run.frame, 0.95);
    state.counters["p99_ms"] = Bench::NearestRankPercentile(run.frame, 0.99);
    state.counters["max_ms"] = Bench::NearestRankPercentile(run.frame, 1.0);
    phase("move", run.move);
    phase("physics", run.physics);
    phase("update", run.update);
    phase("rest", run.rest);
    state.counters["shots"] = double(run.tally.shots);
    state.counters["hits"] = double(run.tally.hits);
    state.counters["kills"] = double(run.tally.kills);
    state.counters["reached"] = double(run.tally.reached);
    state.counters["enters"] = double(run.tally.enters);
    state.counters["pairs"] = run.pairsAverage;
    state.counters["allocs_per_frame"] = run.allocationsPerFrame;
    state.counters["physics_steps"] = double(run.fixedSteps);
    state.counters["bad_enemy_counts"] = double(run.badCounts);
    state.counters["nan_positions"] = double(run.nanPositions);
    state.counters["errors"] = double(run.errors);
    state.counters["double_returns"] = double(run.doubleReturns);
    state.counters["same_state_hash"] = sameHash ? 1 : 0;
    std::string label = sameHash ? "state hash repeats" : "STATE HASH DIFFERS";
    if (run.badCounts || run.nanPositions || run.errors || run.fixedSteps != k_MeasuredFrames)
        label += "; INVARIANT BROKEN" + (run.firstError.empty() ? "" : ": " + run.firstError);
    state.SetLabel(label);
}

} // namespace

BENCHMARK(BM_PeerScenario)
    ->ArgNames({"agents", "towers"})
    ->Args({100, 20})
    ->Args({300, 50})
    ->Args({1000, 200})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
