#pragma once
// The world's navigation: one mesh built from the NavMeshSource components when a scene has
// loaded, the carving obstacles, and the agents, moved once per frame before Update.
// Reach it with World::current().GetSystem<NavigationSystem>().
//
// Per frame (FrameNavigate): obstacles that moved or changed are re-carved, up to
// maxTileRebuildsPerFrame tiles are rebuilt, agents re-plan under their iteration budget and
// move, and agents that update their object write position and rotation to it.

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
};

} // namespace Engine
