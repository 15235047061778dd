// A whole battle level of the game, headless: the level built from its description by the
// game's own builder (ground, roads, node paths, grids, waves, level manager, camera, the
// heads-up display with its build list, read-outs, tower panel and end screen, the dressing),
// 200 towers bought through the display's placement (the build list picks the tower, the
// keyboard steps the ghost to its cell, the purchase is paid from the level's money), and waves
// sized to keep about 1,000 grunts and drones out at once. Fixed frame time 1/60, one fixed
// step a frame.
//
// The field: 128 x 128, four straight roads from the north edge to two stables in the south;
// beside each road two grids of 2 x 25 cells, filled with the build list's towers in a fixed mix
// (four in ten of them lasers); the waves send a group of four (one per road) every 0.045 s (every
// third frame).
//
// Reported, as p50/p95/p99 of the measured frames: the whole frame and its phases (physics: the
// fixed steps' physics and trigger hooks; navigation: the agents' steering; hooks: Update,
// routines and LateUpdate; UI: the layout pass and the draw list a window would draw), heap
// allocations per frame after the warm-up (goal 0), the agents out (min, mean, max). A tower is
// selected through the measured frames, so its panel and range rings are drawn too.
//
// Checked in the same run, every frame (the benchmark fails when one breaks): the level's enemy
// count equals the agents out of their pools; no position is NaN; nothing logs an error (a
// pooled item handed back twice is one); the money equals start + income + loot + refunds −
// purchases, each counted where it happens (income at the gainers, loot at each agent's death,
// refunds and purchases at the display's sales and buys); the level is still playing; and a
// second run ends in the same state hash.

#include "bench/battle/ErrorCounter.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Table.h"
#include "content/battle/BattleLevel.h"
#include "content/levels/LevelListContent.h"

#include "battle/agents/Agent.h"
#include "battle/agents/LootDrop.h"
#include "battle/level/LevelManager.h"
#include "battle/towers/PassiveAffectors.h"
#include "battle/towers/Tower.h"
#include "battle/ui/BuildSidebar.h"
#include "battle/ui/GameUI.h"

#include "data/LevelList.h"

#include "engine/platform/Log.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/StateHash.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

using namespace TowerDefense;
using Engine::SceneObject;
using Engine::Vector2;
using Clock = std::chrono::steady_clock;
using IntVector2 = Core::Utilities::IntVector2;

constexpr float k_Dt = 1.0f / 60.0f;
constexpr int k_Towers = 200;
// 80 s of waves before the measured frames: the agent count settles within 30 s, and by 80 s
// most pooled copies have lived a few lives, so their lists and timers have grown to size.
constexpr int k_WarmUpFrames = 4800;
constexpr int k_MeasuredFrames = 1200;
constexpr std::array<float, 4> k_Lanes{-45, -15, 15, 45};
constexpr int k_GridLength = 25;
constexpr float k_GroupDelay = 0.045f;
constexpr int k_Groups = 2200;
constexpr int32_t k_StartingCurrency = 12000;

const bool k_Rows =
    Bench::DeclareRow("BM_BattleLevel", {.what = "battle level, 1k agents, 200 towers: frame p99",
                                         .value = "frame_p99",
                                         .unit = "ms",
                                         .goal = "<= 16 ms"}) &&
    Bench::DeclareRow("BM_BattleLevel", {.what = "battle level: allocations per frame",
                                         .value = "allocs_per_frame",
                                         .goal = "<= 0"});

// Marks the hinge of the measured frames for a debugger: a breakpoint on the allocation
// counter set from here on stops at every allocation of a warm frame.
[[gnu::noinline]] void MeasuredFramesBegin() {
    asm volatile("");
}

Content::BattleLevelDescription Description() {
    Content::BattleLevelDescription level;
    level.scene = "BattleBench";
    level.groundSize = {128, 128};
    level.bases = {{-30, -58}, {30, -58}};
    level.baseHealth = 1e9f; // the level keeps playing through the run
    for (size_t i = 0; i < k_Lanes.size(); ++i) {
        const float x = k_Lanes[i];
        Content::BattleRoute road;
        road.waypoints = {{x, 60}, {x, 0}};
        road.base = i < 2 ? 0 : 1;
        level.routes.push_back(road);
        // A grid on each side of the road, clear of it, from z = 5 to 30.
        level.grids.push_back({{x - 4.5f, 5}, {2, k_GridLength}});
        level.grids.push_back({{x + 2.5f, 5}, {2, k_GridLength}});
    }
    Content::BattleWave wave;
    for (int g = 0; g < k_Groups; ++g)
        for (int r = 0; r < int(k_Lanes.size()); ++r)
            wave.spawns.push_back(
                {(g + r) % 2 == 0 ? Content::AgentKind::Grunt : Content::AgentKind::Drone,
                 r == 0 ? k_GroupDelay : 0.0f, r});
    level.waves = {wave};
    level.startingCurrency = k_StartingCurrency;
    level.introTime = 0;
    level.cameraFocus = {0, 0};
    level.cameraDistance = 90;
    return level;
}

// The phases of one frame, stamped by systems placed just before and just after the engine's
// own in each phase.
enum Phase { k_Physics, k_Navigation, k_Hooks, k_UI, k_PhaseCount };
constexpr std::array<const char*, k_PhaseCount> k_PhaseNames{"physics", "navigation", "hooks",
                                                             "ui"};

double NowMs() {
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

struct PhaseClock {
    std::array<double, k_PhaseCount> frame{};
    double physicsStart = 0, navigationStart = 0, hooksStart = 0, uiStart = 0;
    int64_t fixedSteps = 0;
};
PhaseClock g_Clock;

struct EarlyMarks final : Engine::WorldSystem {
    static constexpr Engine::SystemOrder k_Order =
        Engine::SystemOrder(int32_t(Engine::SystemOrder::Physics) - 1);
    void FixedSimulate(float) override { g_Clock.physicsStart = NowMs(); }
    void FrameNavigate(float) override { g_Clock.navigationStart = NowMs(); }
    void Draw() override {
        const double now = NowMs();
        g_Clock.frame[k_Hooks] += now - g_Clock.hooksStart; // Update to LateUpdate are over
        g_Clock.uiStart = now;
    }
};

struct LateMarks final : Engine::WorldSystem {
    static constexpr Engine::SystemOrder k_Order = Engine::SystemOrder::Game;
    void FixedSimulate(float) override {
        g_Clock.frame[k_Physics] += NowMs() - g_Clock.physicsStart;
        ++g_Clock.fixedSteps;
    }
    void FrameNavigate(float) override {
        const double now = NowMs();
        g_Clock.frame[k_Navigation] += now - g_Clock.navigationStart;
        g_Clock.hooksStart = now;
    }
    void Draw() override { g_Clock.frame[k_UI] += NowMs() - g_Clock.uiStart; }
};

// The level's money, by where it came from.
struct Ledger {
    int64_t start = 0, income = 0, loot = 0, refunds = 0, purchases = 0;
    int64_t expected() const { return start + income + loot + refunds - purchases; }
};

struct RunResult {
    std::vector<double> frame;
    std::array<std::vector<double>, k_PhaseCount> phases;
    double allocationsPerFrame = 0;
    int64_t fixedSteps = 0;
    int minAgents = 0, maxAgents = 0;
    double meanAgents = 0;
    int towers = 0;
    int64_t kills = 0;
    Ledger ledger;
    int32_t money = 0;
    std::vector<std::string> broken;
    std::string firstError;
    uint64_t stateHash = 0;
};

// One battle: builds the level, buys the towers, plays the warm-up and the measured frames.
class Battle {
public:
    explicit Battle(RunResult& result) : m_Result(result) {}

    void Run() {
        Bench::ErrorCounter errors;
        const Engine::Log::SinkRegistration sink = Engine::Log::AddSink(errors);
        {
            Engine::WorldConfig config;
            config.dataFolder = std::filesystem::temp_directory_path() / "manehaven-bench-level";
            config.deviceId = "bench";
            config.seed = 12345;
            Engine::World world(config);
            Engine::Time::SetFixedDeltaTime(k_Dt);
            world.GetSystem<EarlyMarks>();
            world.GetSystem<LateMarks>();
            Build(world);
            Play(world);
            m_Result.stateHash = Engine::StateHash(world);
        }
        if (errors.errors)
            Broken("errors logged: " + std::to_string(errors.errors) + ", first: " + errors.first);
        if (errors.doubleReturns)
            Broken("pooled items returned twice: " + std::to_string(errors.doubleReturns));
    }

private:
    void Broken(std::string what) {
        if (std::find(m_Result.broken.begin(), m_Result.broken.end(), what) ==
            m_Result.broken.end())
            m_Result.broken.push_back(std::move(what));
    }

    void Build(Engine::World& world) {
        static const Content::BattleLevelDescription description = Description();
        Engine::SceneRegistry::Register("BattleBench",
                                        [] { Content::BuildBattleLevel(description); });
        if (!world.LoadSceneNow("BattleBench"))
            Broken("the level did not load");
        world.Step(k_Dt); // everything comes to life
        m_Level = Level::LevelManager::instance();
        m_Display = UI::GameUI::instance();
        SceneObject* list = Engine::FindObject("PlayHud/BuildList");
        m_Sidebar = list ? list->GetComponent<UI::BuildSidebar>() : nullptr;
        if (!m_Level || !m_Display || !m_Sidebar) {
            Broken("the level has no level manager, display or build list");
            return;
        }
        m_Ledger.start = m_Level->currency().currentCurrency();
        m_Income.push_back(m_Level->currencyGainer.currencyChanged.Subscribe(
            [this](const Economy::CurrencyChangeInfo& c) { m_Ledger.income += c.difference(); }));
        m_Placed = m_Display->towerPlaced.Subscribe([this](Towers::Tower& t) {
            m_Ledger.purchases += t.purchaseCost();
            ++m_Result.towers;
            m_LastPlaced = t;
            if (!m_FirstPlaced)
                m_FirstPlaced = t;
            std::vector<Affectors::CurrencyAffector*> gainers;
            t.sceneObject().GetComponentsInChildren(gainers, true);
            for (Affectors::CurrencyAffector* income : gainers)
                m_Income.push_back(income->currencyGainer.currencyChanged.Subscribe(
                    [this](const Economy::CurrencyChangeInfo& c) {
                        m_Ledger.income += c.difference();
                    }));
        });
        m_Sold = m_Display->towerSold.Subscribe([this](int32_t paid) { m_Ledger.refunds += paid; });
        m_Cells = Cells();
    }

    // Where tower k goes: the grid (in the display's keyboard order) and its cell. A grid's
    // rows hold two towers of one cell, or one mortar of 2 x 2.
    struct Cell {
        size_t area = 0;
        IntVector2 cell;
        size_t tower = 0; // index into the build list
    };
    static std::vector<Cell> Cells() {
        // Laser, Rocket, Mortar, Emp, Generator: the build list's order.
        static constexpr std::array<size_t, 10> k_Mix{0, 1, 0, 2, 1, 0, 3, 0, 1, 4};
        std::vector<Cell> cells;
        size_t area = 0;
        int row = 0, column = 0;
        for (size_t k = 0; cells.size() < size_t(k_Towers); ++k) {
            const size_t tower = k_Mix[k % k_Mix.size()];
            const bool mortar = tower == 2;
            if (mortar && column == 1) { // a mortar starts a fresh row
                column = 0;
                ++row;
            }
            if (row + (mortar ? 2 : 1) > k_GridLength) {
                ++area;
                row = column = 0;
            }
            cells.push_back({area, {column, row}, tower});
            if (mortar) {
                row += 2;
            } else if (++column == 2) {
                column = 0;
                ++row;
            }
        }
        return cells;
    }

    // The player's way: pick the tower on the build list, step the ghost to the area and the
    // cell, buy.
    bool Buy(const Cell& c) {
        m_Sidebar->BuildTower(m_Sidebar->towers.at(c.tower));
        if (!m_Display->isBuilding())
            return false;
        const Towers::Placement::IPlacementArea* target = AreaAt(c.area);
        for (size_t i = 0; i <= m_Display->keyboardAreas.size(); ++i) {
            if (m_Display->currentArea() == target)
                break;
            m_Display->MoveGhostToNextArea();
        }
        m_Display->MoveGhostBy(c.cell - m_Display->gridPosition());
        const int before = m_Result.towers;
        m_Display->BuyTower();
        if (m_Display->isBuilding())
            m_Display->CancelGhostPlacement();
        return m_Result.towers == before + 1;
    }
    const Towers::Placement::IPlacementArea* AreaAt(size_t i) const {
        const Engine::Component* c = m_Display->keyboardAreas.at(i).get();
        return dynamic_cast<const Towers::Placement::IPlacementArea*>(c);
    }

    // Buys a tower and sells it again through the display (a purchase and a refund).
    void BuyAndSell(const Cell& c) {
        if (!Buy(c))
            return;
        if (Towers::Tower* t = m_LastPlaced.get()) {
            m_Display->SelectTower(*t);
            m_Display->SellSelectedTower();
        }
    }

    // The agents out, checked against the level's count, and every new agent's death listened
    // to for its loot.
    void Check() {
        int active = 0;
        Engine::World::current().ForEachObject([&](SceneObject& o) {
            auto* agent = o.GetComponent<Agents::Agent>();
            if (!agent)
                return;
            if (m_Listened.insert(agent).second) {
                auto* drop = o.GetComponent<Economy::LootDrop>();
                const int32_t loot = drop ? drop->lootDropped : 0;
                m_Deaths.push_back(agent->configuration.died.Subscribe(
                    [this, agent, loot](const Core::Health::HealthChangeInfo& info) {
                        ++m_Result.kills;
                        if (info.damageAlignment &&
                            info.damageAlignment->CanHarm(agent->configuration.alignmentProvider()))
                            m_Ledger.loot += loot;
                    }));
            }
            if (!o.activeInHierarchy())
                return;
            ++active;
            const Engine::Vector3 p = o.transform().position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                Broken("a NaN position");
        });
        m_Active = active;
        if (active != m_Level->numberOfEnemies())
            Broken("the enemy count " + std::to_string(m_Level->numberOfEnemies()) +
                   " differs from the agents out, " + std::to_string(active));
        if (m_Level->currency().currentCurrency() != m_Ledger.expected())
            Broken("the money " + std::to_string(m_Level->currency().currentCurrency()) +
                   " is not start + income + loot + refunds - purchases = " +
                   std::to_string(m_Ledger.expected()));
        if (m_Level->isGameOver())
            Broken("the level ended during the run");
    }

    void Play(Engine::World& world) {
        if (!m_Level)
            return;
        Engine::UI::UISystem& ui = world.GetSystem<Engine::UI::UISystem>();
        Engine::UI::DrawList draw;
        const auto step = [&] {
            world.Step(k_Dt);
            ui.CollectDrawList(draw); // what the window would draw
        };
        // The towers go up one a frame while the level waits, then the waves start.
        for (size_t k = 0; k < m_Cells.size(); ++k) {
            if (!Buy(m_Cells[k]))
                Broken("tower " + std::to_string(k) + " could not be bought");
            step();
            Check();
        }
        m_Sidebar->StartWaveButtonPressed();
        for (int i = 0; i < k_WarmUpFrames; ++i) {
            // Now and then a laser bought and sold on the spare last grid, for the refunds.
            if (i % 300 == 150)
                BuyAndSell({m_Display->keyboardAreas.size() - 1, {0, 0}, 0});
            step();
            Check();
        }
        // The player looks at a tower: its panel and range rings stay up through the frames.
        if (Towers::Tower* t = m_FirstPlaced.get())
            m_Display->SelectTower(*t);
        else
            Broken("no tower to select");
        step();
        Check();
        m_Result.frame.reserve(k_MeasuredFrames);
        for (auto& p : m_Result.phases)
            p.reserve(k_MeasuredFrames);
        const int64_t stepsBefore = g_Clock.fixedSteps;
        m_Result.minAgents = m_Active;
        m_Result.maxAgents = m_Active;
        double agentSum = 0;
        uint64_t allocations = 0;
        MeasuredFramesBegin();
        for (int i = 0; i < k_MeasuredFrames; ++i) {
            g_Clock.frame.fill(0);
            const uint64_t before = Bench::AllocationCount();
            const double start = NowMs();
            world.Step(k_Dt);
            const double drawStart = NowMs();
            ui.CollectDrawList(draw);
            const double end = NowMs();
            allocations += Bench::AllocationCount() - before;
            g_Clock.frame[k_UI] += end - drawStart;
            m_Result.frame.push_back(end - start);
            for (size_t p = 0; p < k_PhaseCount; ++p)
                m_Result.phases[p].push_back(g_Clock.frame[p]);
            Check();
            m_Result.minAgents = std::min(m_Result.minAgents, m_Active);
            m_Result.maxAgents = std::max(m_Result.maxAgents, m_Active);
            agentSum += m_Active;
        }
        m_Result.fixedSteps = g_Clock.fixedSteps - stepsBefore;
        if (m_Result.fixedSteps != k_MeasuredFrames)
            Broken("fixed steps " + std::to_string(m_Result.fixedSteps) + " in " +
                   std::to_string(k_MeasuredFrames) + " frames");
        m_Result.meanAgents = agentSum / k_MeasuredFrames;
        m_Result.allocationsPerFrame = double(allocations) / k_MeasuredFrames;
        m_Result.ledger = m_Ledger;
        m_Result.money = m_Level->currency().currentCurrency();
    }

    RunResult& m_Result;
    Level::LevelManager* m_Level = nullptr; // live for the run's world
    UI::GameUI* m_Display = nullptr;
    UI::BuildSidebar* m_Sidebar = nullptr;
    std::vector<Cell> m_Cells;
    Ledger m_Ledger;
    int m_Active = 0;
    std::unordered_set<const Agents::Agent*> m_Listened; // pooled copies live through the run
    std::vector<Engine::Event<const Core::Health::HealthChangeInfo&>::Subscription> m_Deaths;
    std::vector<Engine::Event<const Economy::CurrencyChangeInfo&>::Subscription> m_Income;
    Engine::Ref<Towers::Tower> m_LastPlaced;
    Engine::Ref<Towers::Tower> m_FirstPlaced;
    Engine::Event<Towers::Tower&>::Subscription m_Placed;
    Engine::Event<int32_t>::Subscription m_Sold;
};

RunResult RunBattle() {
    RunResult result;
    Battle(result).Run();
    return result;
}

void BM_BattleLevel(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    Engine::DataAssetRegistry::Register(Core::Game::k_LevelListAssetName, [] {
        return std::unique_ptr<Engine::DataAsset>(Core::Game::MakeDefaultLevelList());
    });
    RunResult run;
    bool sameHash = true;
    for (auto _ : state) {
        run = RunBattle();
        state.PauseTiming();
        sameHash = sameHash && RunBattle().stateHash == run.stateHash;
        state.ResumeTiming();
    }
    for (auto [name, p] : {std::pair{"p50", 0.5}, std::pair{"p95", 0.95}, std::pair{"p99", 0.99}}) {
        state.counters[std::string("frame_") + name] = Bench::NearestRankPercentile(run.frame, p);
        for (size_t i = 0; i < k_PhaseCount; ++i)
            state.counters[std::string(k_PhaseNames[i]) + "_" + name] =
                Bench::NearestRankPercentile(run.phases[i], p);
    }
    state.counters["frame_max"] = Bench::NearestRankPercentile(run.frame, 1.0);
    state.counters["allocs_per_frame"] = run.allocationsPerFrame;
    state.counters["agents_min"] = run.minAgents;
    state.counters["agents_mean"] = run.meanAgents;
    state.counters["agents_max"] = run.maxAgents;
    state.counters["towers"] = run.towers;
    state.counters["kills"] = double(run.kills);
    state.counters["money"] = run.money;
    state.counters["income"] = double(run.ledger.income);
    state.counters["loot"] = double(run.ledger.loot);
    state.counters["refunds"] = double(run.ledger.refunds);
    state.counters["purchases"] = double(run.ledger.purchases);
    state.counters["same_state_hash"] = sameHash ? 1 : 0;
    if (!sameHash)
        run.broken.emplace_back("a second run ended in another state hash");
    if (run.broken.empty()) {
        state.SetLabel("invariants held");
        return;
    }
    std::string why = "INVARIANT BROKEN:";
    for (const std::string& b : run.broken)
        why += " " + b + ";";
    state.SkipWithError(why.c_str());
}

} // namespace

BENCHMARK(BM_BattleLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
