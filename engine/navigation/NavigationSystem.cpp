/*
 * Turns scene components into navigation: sources supply the triangles a mesh is built from,
 * obstacles carve it, and agents are stepped over it. A scene load builds the mesh before it syncs
 * the obstacles, because the carves are added to the finished mesh. Per frame, tile rebuilds and
 * re-plans share one budget and swap places when it runs short.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {
// Also drops references whose object is gone, so a list is pruned whenever a component comes or
// goes.
template <class T> void Remove(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == &item; });
}
} // namespace

NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::Rebuild() {
    std::vector<NavMeshSource*> sources;
    FindObjectsOfType(sources);
    NavGeometry geometry;
    for (NavMeshSource* source : sources) {
        if (!source->isActiveAndEnabled())
            continue;
        if (const int bad = source->CollectGeometry(geometry))
            Log::Error("[NAVIGATION] " + source->sceneObject().name + ": skipped " +
                       std::to_string(bad) + " bad triangle(s) of its navigation geometry");
    }
    if (geometry.empty()) {
        m_mesh.Clear();
        return false;
    }
    if (!m_mesh.Build(geometry, m_settings)) {
        Log::Error("[NAVIGATION] The navigation mesh could not be built from " +
                   std::to_string(geometry.triangleCount()) + " triangles");
        return false;
    }
    return true;
}

void NavigationSystem::OnSceneUnloading() {
    // Carves belong to the mesh being dropped; surviving obstacles carve the next one.
    for (const Ref<NavMeshObstacle>& o : m_obstacleComponents)
        if (NavMeshObstacle* obstacle = o.get())
            obstacle->m_id = {};
    m_mesh.Clear();
}

void NavigationSystem::OnSceneLoaded() {
    Rebuild();
    for (const Ref<NavMeshObstacle>& o : m_obstacleComponents)
        if (NavMeshObstacle* obstacle = o.get())
            obstacle->Sync(m_mesh);
    // Called without a limit, so the per-frame tile cap and work budget do not apply here.
    m_mesh.UpdateTiles(); // the scene starts with its carves in place
}

void NavigationSystem::FrameNavigate(float dt) {
    for (const Ref<NavMeshObstacle>& o : m_obstacleComponents)
        if (NavMeshObstacle* obstacle = o.get())
            obstacle->Sync(m_mesh);
    int budget = m_workPerFrame;
    m_lastTiles = 0;
    // The first tile runs whatever the budget; later ones need a full 3000 left. With 7000 and a
    // cap of 5, two tiles run and leave 1000 for re-plans; with 2000, one tile runs and leaves
    // -1000.
    if (!m_replansFirst)
        while (m_lastTiles < m_maxTileRebuilds && m_mesh.pendingTileCount() > 0 &&
               (m_lastTiles == 0 || budget >= kTileRebuildWork)) {
            m_lastTiles += m_mesh.UpdateTiles(1);
            budget -= kTileRebuildWork;
        }
    // An overdrawn budget becomes zero, so the agents are not handed a negative count.
    budget = std::max(0, budget);
    m_agents.Step(dt, budget);
    // Set when tiles used up the budget while paths still wait. The next frame then skips the tile
    // loop and starts its re-plans with the whole budget, which is above zero, so the flag drops
    // and tiles get their turn again.
    m_replansFirst = budget == 0 && m_agents.hasPendingPaths();
    std::erase_if(m_agentComponents, [](const Ref<NavMeshAgent>& r) { return !r; });
    for (const Ref<NavMeshAgent>& a : m_agentComponents)
        if (NavMeshAgent* agent = a.get())
            agent->ApplyToTransform();
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    Remove(m_agentComponents, agent);
    m_agentComponents.emplace_back(agent);
}
void NavigationSystem::Unregister(NavMeshAgent& agent) {
    Remove(m_agentComponents, agent);
}

void NavigationSystem::Register(NavMeshObstacle& obstacle) {
    // Removing first keeps one entry per component; registering again moves it to the end.
    Remove(m_obstacleComponents, obstacle);
    m_obstacleComponents.emplace_back(obstacle);
    obstacle.Sync(m_mesh);
}

void NavigationSystem::Unregister(NavMeshObstacle& obstacle) {
    obstacle.Uncarve(m_mesh);
    Remove(m_obstacleComponents, obstacle);
}

} // namespace Engine
