// 1,000 battle agents (half walkers that bite towers in their way, half flyers) on a 128 x 128
// level with 200 towers, fixed frame time 1/60 and physics at 1/50. Four lanes lead from the
// north edge through 3-wide gaps in a wall across the middle to one home base in the south;
// towers stand in columns beside the lanes (40 % lasers, 25 % rockets, 20 % mortars, 10 % slows,
// 5 % generators), put up one a frame at the start of the warm-up. An agent that is shot down or
// reaches the base is replaced at a start node from its pool, so 1,000 are always out.
//
// Reported per frame, on the benchmark thread's CPU clock, as p50/p95/p99 over each iteration's
// frames: the whole frame and its phases — physics (the fixed steps: FixedUpdate hooks, the
// physics step and its contact and trigger dispatch, which the engine runs as one call),
// navigation (tile rebuilds, re-plans and steering), hooks (Update) and routines — and the heap
// allocations per frame once the pools are warm (goal 0).
//
// The carving storm: a 2 x 2 tower is placed across the first lane's gap and sold a second
// later, over and over; walkers heading there bite it, flyers fly over, everyone re-plans. The
// worst frame of navigation work must stay within 4 ms (the re-plans are time-sliced).

#include "bench/support/AllocationCounter.h"
#include "bench/support/Table.h"
#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"
#include "content/battle/SandboxAgents.h"
#include "content/battle/SandboxTowers.h"

#include "battle/agents/Agent.h"
#include "battle/agents/AgentConfiguration.h"
#include "battle/agents/Node.h"
#include "battle/level/LevelManager.h"
#include "battle/level/PlayerHomeBase.h"
#include "battle/level/Wave.h"
#include "battle/level/WaveManager.h"
#include "battle/towers/Tower.h"

#include "core/PoolManager.h"
#include "core/Poolable.h"

#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Log.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using namespace TowerDefense;
namespace Layers = Content::BattleLayers;

constexpr int k_Agents = 1000;
constexpr int k_Towers = 200;
constexpr float k_Dt = 1.0f / 60.0f;
constexpr float k_FixedDt = 0.02f;
constexpr float k_HalfSize = 64;
constexpr std::array<float, 4> k_Lanes{-45, -15, 15, 45};
constexpr float k_GapWidth = 3;
constexpr float k_StartZ = 60, k_BaseZ = -58;
constexpr int k_WarmUpFrames = 500;
constexpr int k_Frames = 600;
constexpr float k_AgentHealth = 60;

double CpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The phases of one frame, stamped by two systems that run just before and just after the
// engine's own in each phase, and by a routine that runs first among the routines.
enum Phase { k_Physics, k_Navigation, k_Hooks, k_Routines, k_PhaseCount };
constexpr std::array<const char*, k_PhaseCount> k_PhaseNames{"physics", "navigation", "hooks",
                                                             "routines"};

struct PhaseClock {
    std::array<double, k_PhaseCount> frame{};
    double physicsStart = 0, navigationStart = 0, hooksStart = 0, routinesStart = 0;
    bool inRoutines = false;

    void BeginFrame() {
        frame.fill(0);
        inRoutines = false;
    }
};
PhaseClock g_Clock;

struct EarlyMarks : WorldSystem {
    static constexpr SystemOrder k_Order = static_cast<SystemOrder>(250); // before physics
    void FixedSimulate(float) override { g_Clock.physicsStart = CpuMilliseconds(); }
    void FrameNavigate(float) override { g_Clock.navigationStart = CpuMilliseconds(); }
    void FrameAnimate(float) override { // the routines are over
        if (g_Clock.inRoutines)
            g_Clock.frame[k_Routines] += CpuMilliseconds() - g_Clock.routinesStart;
        g_Clock.inRoutines = false;
    }
};

struct LateMarks : WorldSystem {
    static constexpr SystemOrder k_Order = SystemOrder::Game;
    void FixedSimulate(float) override {
        g_Clock.frame[k_Physics] += CpuMilliseconds() - g_Clock.physicsStart;
    }
    void FrameNavigate(float) override {
        const double now = CpuMilliseconds();
        g_Clock.frame[k_Navigation] += now - g_Clock.navigationStart;
        g_Clock.hooksStart = now; // Update comes next
    }
};

class RoutineMark : public Component {
protected:
    void Start() override { StartRoutine(Mark()); }

private:
    static Routine Mark() {
        for (;;) {
            const double now = CpuMilliseconds();
            g_Clock.frame[k_Hooks] += now - g_Clock.hooksStart;
            g_Clock.routinesStart = now;
            g_Clock.inRoutines = true;
            co_await NextFrame{};
        }
    }
};

const Agents::Data::AgentConfiguration& Kind(const char* asset, TemplateRef (*make)()) {
    static std::vector<std::string> registered;
    if (std::find(registered.begin(), registered.end(), asset) == registered.end()) {
        registered.emplace_back(asset);
        DataAssetRegistry::Register(asset, [make] {
            auto config = std::make_unique<Agents::Data::AgentConfiguration>();
            config->agentTemplate = make();
            return std::unique_ptr<DataAsset>(std::move(config));
        });
    }
    return *DataAssets::Get<Agents::Data::AgentConfiguration>(asset);
}

Nodes::Node& NodeAt(const std::string& name, Vector3 at) {
    SceneObject& o = CreateObject(name);
    o.layer = Layers::k_Node;
    o.transform().SetPosition(at);
    return o.AddComponent<Nodes::Node>();
}

// Keeps 1,000 agents out: every frame a slot whose agent has gone is filled from the pool, at
// a start node, as a wave spawns one. Even slots walk, odd slots fly.
class Spawner : public Component {
public:
    const Agents::Data::AgentConfiguration* walker = nullptr;
    const Agents::Data::AgentConfiguration* flyer = nullptr;
    std::vector<Ref<Nodes::Node>> starts;
    std::vector<Ref<Agents::Agent>> slots = std::vector<Ref<Agents::Agent>>(k_Agents);
    int64_t spawned = 0;

protected:
    void Update() override {
        for (size_t i = 0; i < slots.size(); ++i) {
            Agents::Agent* a = slots[i].get();
            if (a && a->sceneObject().activeInHierarchy())
                continue;
            const auto* kind = i % 2 == 0 ? walker : flyer;
            auto* agent =
                Core::Utilities::Poolable::TryGetPoolable<Agents::Agent>(kind->agentTemplate);
            // The copy may still sit in the slot of its last life: that slot is free now.
            for (Ref<Agents::Agent>& other : slots)
                if (other.get() == agent)
                    other.Reset();
            Nodes::Node& start = *starts[size_t(spawned) % starts.size()];
            const float spread = float(int(i % 5) - 2) * 0.6f;
            agent->transform().SetPosition(start.transform().position() + Vector3{spread, 0, 0});
            agent->configuration.maxHealth = k_AgentHealth;
            agent->Initialize();
            agent->SetNode(start);
            slots[i] = agent;
            ++spawned;
        }
    }
};

struct Level {
    Content::SandboxTowers towers = Content::SandboxTowers::Make();
    Ref<Spawner> spawner;
    Ref<TowerDefense::Level::LevelManager> level;
    Ref<Towers::Tower> blocker;

    Level() {
        Layers::Apply();
        const auto& walker =
            Kind("Bench.Walker", [] { return Content::MakeSandboxWalkerTemplate(); });
        const auto& flyer = Kind("Bench.Flyer", [] { return Content::MakeSandboxFlyerTemplate(); });
        {
            World::BuildScope scope(World::current());
            CreateObject("RoutineMark").AddComponent<RoutineMark>();
            CreateObject("PoolManager").AddComponent<Core::Utilities::PoolManager>();
            SceneObject& ground = CreateObject("Ground");
            ground.layer = Layers::k_Ground;
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().SetSize({2 * k_HalfSize, 1, 2 * k_HalfSize});
            ground.AddComponent<NavMeshSource>().includeColliders = true;
            Wall();

            SceneObject& baseObject = CreateObject("Base");
            baseObject.layer = Layers::k_Node;
            baseObject.transform().SetPosition({0, 0.5f, k_BaseZ});
            auto& trigger = baseObject.AddComponent<SphereCollider>();
            trigger.SetRadius(2.5f);
            trigger.SetTrigger(true);
            auto& base = baseObject.AddComponent<TowerDefense::Level::PlayerHomeBase>();
            base.configuration.maxHealth = base.configuration.startingHealth = 1e30f;
            base.configuration.alignment = &Content::BattleSides::Get().player;
            auto& end = baseObject.AddComponent<Nodes::Node>();

            // Start -> one of the four gaps by weight -> the base.
            std::vector<Ref<Nodes::Node>> gaps, starts;
            for (size_t i = 0; i < k_Lanes.size(); ++i) {
                Nodes::Node& gap = NodeAt("Gap" + std::to_string(i), {k_Lanes[i], 0, 0});
                gap.weight = int32_t(i) + 1;
                gap.sceneObject().AddComponent<Nodes::FixedNodeSelector>().linkedNodes = {&end};
                gaps.emplace_back(&gap);
            }
            for (size_t i = 0; i < k_Lanes.size(); ++i) {
                Nodes::Node& start = NodeAt("Start" + std::to_string(i), {k_Lanes[i], 0, k_StartZ});
                start.sceneObject().AddComponent<Nodes::RandomNodeSelector>().linkedNodes = gaps;
                starts.emplace_back(&start);
            }

            SceneObject& levelObject = CreateObject("LevelManager");
            auto& manager = levelObject.AddComponent<TowerDefense::Level::LevelManager>();
            auto& waves = levelObject.AddComponent<TowerDefense::Level::WaveManager>();
            auto& wave = levelObject.AddComponent<TowerDefense::Level::Wave>();
            wave.spawnInstructions.push_back({&walker, 1e9f, starts[0]}); // keeps it spawning
            waves.waves.emplace_back(&wave);
            manager.homeBases.emplace_back(&base);
            manager.startingCurrency = 0;
            manager.currencyGainer.constantCurrencyGainRate = 0;
            level = &manager;

            auto& s = CreateObject("Spawner").AddComponent<Spawner>();
            s.walker = &walker;
            s.flyer = &flyer;
            s.starts = starts;
            spawner = &s;
        }
        World::current().GetSystem<NavigationSystem>().Rebuild();
        level->BuildingCompleted();
    }

    // Across the middle, open at the lanes.
    static void Wall() {
        SceneObject& wall = CreateObject("Wall");
        auto& source = wall.AddComponent<NavMeshSource>();
        source.area = NavAreas::kNotWalkable;
        float from = -k_HalfSize;
        for (float lane : k_Lanes) {
            const float to = lane - k_GapWidth * 0.5f;
            source.boxes.push_back({{(from + to) * 0.5f, 1, 0}, {to - from, 2, 2}});
            from = lane + k_GapWidth * 0.5f;
        }
        source.boxes.push_back({{(from + k_HalfSize) * 0.5f, 1, 0}, {k_HalfSize - from, 2, 2}});
    }

    // Tower `i` of 200: two columns of 25 beside each lane, north and south of the wall. They go
    // up one a frame, as a player builds them, so their fire timers do not all run in step.
    void PlaceTower(int i) {
        static const std::array<const TemplateRef Content::SandboxTowers::*, 20> k_Mix{
            &Content::SandboxTowers::laser,  &Content::SandboxTowers::rocket,
            &Content::SandboxTowers::laser,  &Content::SandboxTowers::mortar,
            &Content::SandboxTowers::laser,  &Content::SandboxTowers::rocket,
            &Content::SandboxTowers::emp,    &Content::SandboxTowers::laser,
            &Content::SandboxTowers::mortar, &Content::SandboxTowers::rocket,
            &Content::SandboxTowers::laser,  &Content::SandboxTowers::rocket,
            &Content::SandboxTowers::laser,  &Content::SandboxTowers::mortar,
            &Content::SandboxTowers::laser,  &Content::SandboxTowers::emp,
            &Content::SandboxTowers::mortar, &Content::SandboxTowers::laser,
            &Content::SandboxTowers::rocket, &Content::SandboxTowers::generator};
        const float lane = k_Lanes[size_t(i / 50)];
        const float side = (i / 25) % 2 == 0 ? -4.5f : 4.5f;
        const int k = i % 25;
        const float z = k < 12 ? 54 - 4.2f * float(k) : -6 - 4.2f * float(k - 12);
        Place(towers.*k_Mix[size_t(i) % k_Mix.size()], {lane + side, 0, z});
    }

    Towers::Tower& Place(const TemplateRef& tower, Vector3 at) {
        SceneObject& copy = tower->Instantiate();
        copy.transform().SetPosition(at);
        auto& t = *copy.GetComponent<Towers::Tower>();
        t.Initialize(nullptr, {});
        return t;
    }

    // Every second: a mortar across the first lane's gap, or that mortar sold.
    void Storm(int frame) {
        if (frame % 60 != 0)
            return;
        if (Towers::Tower* t = blocker.get()) {
            t->Sell();
            blocker.Reset();
        } else {
            blocker = &Place(towers.mortar, {k_Lanes[0], 0, 0});
        }
    }
};

void RunFrames(benchmark::State& state, bool storm) {
    Log::SetStderrEnabled(false);
    World world;
    Time::SetFixedDeltaTime(k_FixedDt);
    auto& early = world.GetSystem<EarlyMarks>();
    auto& late = world.GetSystem<LateMarks>();
    (void)early;
    (void)late;
    Level level;
    int frame = 0;
    for (; frame < k_WarmUpFrames; ++frame) { // towers, pools, pair caches, paths
        if (frame < k_Towers)
            level.PlaceTower(frame);
        if (storm && frame >= k_Towers)
            level.Storm(frame);
        world.Step(k_Dt);
    }
    // The frame lists are sized before the count starts: their growth is not the game's.
    std::vector<double> total;
    total.reserve(k_Frames);
    std::array<std::vector<double>, k_PhaseCount> phases;
    for (auto& p : phases)
        p.reserve(k_Frames);
    uint64_t allocations = 0;
    int64_t measured = 0;
    const int64_t spawnedBefore = level.spawner->spawned;
    for (auto _ : state) {
        total.clear();
        for (auto& p : phases)
            p.clear();
        const uint64_t before = Bench::AllocationCount();
        for (int i = 0; i < k_Frames; ++i, ++frame) {
            if (storm)
                level.Storm(frame);
            g_Clock.BeginFrame();
            const double t0 = CpuMilliseconds();
            world.Step(k_Dt);
            total.push_back(CpuMilliseconds() - t0);
            for (int p = 0; p < k_PhaseCount; ++p)
                phases[size_t(p)].push_back(g_Clock.frame[size_t(p)]);
        }
        allocations += Bench::AllocationCount() - before;
        measured += k_Frames;
    }
    for (auto [name, p] : {std::pair{"p50", 0.5}, std::pair{"p95", 0.95}, std::pair{"p99", 0.99}}) {
        state.counters[std::string("frame_") + name] = Bench::Percentile(total, p);
        for (int i = 0; i < k_PhaseCount; ++i)
            state.counters[std::string(k_PhaseNames[size_t(i)]) + "_" + name] =
                Bench::Percentile(phases[size_t(i)], p);
    }
    state.counters["frame_max"] = *std::max_element(total.begin(), total.end());
    state.counters["navigation_max"] =
        *std::max_element(phases[k_Navigation].begin(), phases[k_Navigation].end());
    state.counters["allocs/frame"] = double(allocations) / double(measured);
    state.counters["spawns/frame"] =
        double(level.spawner->spawned - spawnedBefore) / double(measured);
    state.counters["enemies"] = double(level.level->numberOfEnemies());
    int active = 0;
    for (const Ref<Agents::Agent>& a : level.spawner->slots)
        active += a && a->sceneObject().activeInHierarchy() ? 1 : 0;
    state.counters["active_agents"] = double(active);
    state.counters["towers"] = double(k_Towers);
}

void BM_AgentsSteady(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_AgentsCarvingStorm(benchmark::State& state) {
    RunFrames(state, true);
}

const bool k_Rows =
    Bench::DeclareRow("BM_AgentsSteady/iterations:1", {.what = "1k agents 200 towers: frame p99",
                                                       .value = "frame_p99",
                                                       .unit = "ms",
                                                       .goal = "<= 4 ms"}) &&
    Bench::DeclareRow("BM_AgentsSteady/iterations:1",
                      {.what = "1k agents 200 towers: allocations per frame",
                       .value = "allocs/frame",
                       .goal = "<= 0"}) &&
    Bench::DeclareRow("BM_AgentsCarvingStorm/iterations:1",
                      {.what = "carving storm: worst navigation frame",
                       .value = "navigation_max",
                       .unit = "ms",
                       .goal = "<= 4 ms"});

} // namespace

BENCHMARK(BM_AgentsSteady)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AgentsCarvingStorm)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
