#pragma once
// The world's navigation: one mesh built from the NavMeshSource components when a scene has
// loaded, the carving obstacles, and the agents, moved once per frame before Update.
// Reach it with World::current().GetSystem<NavigationSystem>().
//
// Per frame (FrameNavigate): obstacles that moved or changed are re-carved, tiles are rebuilt
// and agents re-plan under one budget of navigation work, agents move, and agents that update
// their object write position and rotation to it.
//
// The budget is counted in search iterations, a tile rebuild as kTileRebuildWork of them (both
// about a millisecond at the defaults), so a frame's navigation work stays bounded however
// many carves and re-plans wait: tiles go first, up to maxTileRebuildsPerFrame while the budget
// lasts, and at least one when any is marked; re-plans get what is left. A frame that left
// waiting re-plans without any budget is followed by one where they go first and the tiles
// wait, so neither carves nor re-plans starve: every request is served.

#include "engine/navigation/NavAgentSimulation.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <vector>

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;

class NavigationSystem : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::Navigation;
    NavigationSystem();
    ~NavigationSystem() override;

    NavigationMesh& mesh() { return m_mesh; }
    NavAgentSimulation& agents() { return m_agents; }

    // Settings for the next build (scene load or Rebuild).
    void SetBuildSettings(const NavMeshBuildSettings& settings) { m_settings = settings; }
    const NavMeshBuildSettings& buildSettings() const { return m_settings; }
    void SetMaxTileRebuildsPerFrame(int tiles) { m_maxTileRebuilds = tiles < 1 ? 1 : tiles; }

    static constexpr int kTileRebuildWork = 3000;
    static constexpr int kDefaultWorkPerFrame = NavAgentSimulation::kDefaultReplanIterations;
    /// Navigation work per frame, in search iterations (at least 1).
    void SetWorkPerFrame(int iterations) { m_workPerFrame = iterations < 1 ? 1 : iterations; }
    int workPerFrame() const { return m_workPerFrame; }
    /// Tiles rebuilt in the last frame, and the work they and the re-plans took.
    int lastFrameTileRebuilds() const { return m_lastTiles; }
    int lastFrameWork() const {
        return m_lastTiles * kTileRebuildWork + m_agents.lastStepIterations();
    }

    // Builds the mesh from every enabled NavMeshSource on an active object. Runs by itself
    // after each scene load; call it after adding sources later. False (logged) when there is
    // no walkable geometry.
    bool Rebuild();

    void FrameNavigate(float dt) override;
    void OnSceneUnloading() override;
    void OnSceneLoaded() override;

    // Component bookkeeping (called by the components' enable and disable hooks).
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);

private:
    NavMeshBuildSettings m_settings;
    NavigationMesh m_mesh;
    NavAgentSimulation m_agents{m_mesh};
    std::vector<Ref<NavMeshAgent>> m_agentComponents;       // enable order
    std::vector<Ref<NavMeshObstacle>> m_obstacleComponents; // enable order
    // One tile (about 1 ms at the default settings) per frame keeps a carve's frame short.
    int m_maxTileRebuilds = 1;
    int m_workPerFrame = kDefaultWorkPerFrame;
    int m_lastTiles = 0;
    bool m_replansFirst = false; // the last frame left re-plans waiting without budget
};

} // namespace Engine
