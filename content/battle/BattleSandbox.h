#pragma once
// A small battle level built in code, shared by the battle tests, benchmarks and the sandbox
// scene: the battle layers, a ground with its navigation mesh, one straight route per start node
// (start at z = 15, home base at z = -15, routes 10 apart along x; the start node leads to the
// end node on the base), a placement grid beside the first route, a pool manager, a level
// manager with its wave manager and waves of walking or flying agents, and one tower template of
// each kind (towers carve the mesh). With `corridor`, a wall across the ground leaves the grid
// the only way through, so towers on it can close the way. It is built into the current world
// (a TestWorld gives the fixed frame time, seeded generators and captured log).

#include "content/battle/SandboxTowers.h"

#include "battle/agents/Agent.h"
#include "battle/agents/AgentConfiguration.h"
#include "battle/agents/Node.h"
#include "battle/level/LevelManager.h"
#include "battle/placement/TowerPlacementGrid.h"
#include "battle/towers/Tower.h"

#include "engine/scene/Ref.h"

#include <vector>

namespace TowerDefense::Content {

struct SandboxWave {
    /// One agent per entry, spawned that many seconds after the previous one.
    std::vector<float> delays;
    /// Above 0: a timed wave that hands over after this many seconds.
    float timeToNextWave = 0;
    /// Which route its agents start on.
    int route = 0;
    /// Flying agents rather than walkers (which attack towers in their way).
    bool flyers = false;
};

struct SandboxOptions {
    int32_t startingCurrency = 100;
    int32_t gainAddition = 1;
    float gainRate = 1;
    bool alwaysGainCurrency = false;
    /// Above 0: a timed intro of this many seconds.
    float introTime = 0;
    int routes = 1;
    float baseHealth = 20;
    std::vector<SandboxWave> waves = {{{1, 1, 1}}};
    Core::Utilities::IntVector2 gridDimensions{6, 4};
    /// A wall across the ground beside the grid: the way from the starts to the bases leads
    /// over the grid only (so keep the grid as deep as the wall: 4).
    bool corridor = false;
};

class BattleSandbox {
public:
    /// Where the grid's corner stands: just beside the first route, halfway down it.
    static constexpr Engine::Vector3 k_GridOrigin{1.5f, 0, -2};

    explicit BattleSandbox(const SandboxOptions& options = {});

    Level::LevelManager& level() const { return *m_Level; }
    Level::WaveManager& waves() const { return *m_Level->waveManager(); }
    Level::PlayerHomeBase& base(int route = 0) const { return *m_Bases.at(size_t(route)); }
    Nodes::Node& start(int route = 0) const { return *m_Starts.at(size_t(route)); }
    Towers::Placement::TowerPlacementGrid& grid() const { return *m_Grid; }
    const Agents::Data::AgentConfiguration& walker() const { return *m_Walker; }
    const Agents::Data::AgentConfiguration& flyer() const { return *m_Flyer; }

    /// Agents of any kind that are out of the pool, walking.
    int ActiveAgents() const;

    /// The sandbox's tower templates.
    const SandboxTowers& towers() const { return m_Towers; }
    /// A copy of the agent template out of its pool at the point, alive and counted, heading for
    /// the first route's base at `speed` on the navigation mesh. At speed 0 it stands exactly
    /// where it was put, on the mesh or not, its navigation switched off (a target to shoot at).
    Agents::Agent& SpawnAt(const Agents::Data::AgentConfiguration& kind, Engine::Vector3 at,
                           float speed = 0);
    /// A copy of the tower template standing on the grid's cell.
    Towers::Tower& PlaceTower(const Engine::TemplateRef& tower, Core::Utilities::IntVector2 cell);

private:
    Engine::Ref<Level::LevelManager> m_Level;
    std::vector<Engine::Ref<Level::PlayerHomeBase>> m_Bases;
    std::vector<Engine::Ref<Nodes::Node>> m_Starts;
    Engine::Ref<Towers::Placement::TowerPlacementGrid> m_Grid;
    const Agents::Data::AgentConfiguration* m_Walker = nullptr;
    const Agents::Data::AgentConfiguration* m_Flyer = nullptr;
    SandboxTowers m_Towers;
};

/// "BattleSandbox": the sandbox with its corridor as a scene to watch. Mortars close the gap,
/// a laser and a slow tower stand before it; a wave of walkers then a wave of flyers come at once.
void RegisterSandboxScene();

} // namespace TowerDefense::Content
