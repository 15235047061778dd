#pragma once
// A tiled navigation mesh built from world-space geometry, with carving obstacles and the
// nearest-point, raycast and path queries. Recast/Detour stay behind the pimpl.
//
// Contract:
// - Build() replaces the whole mesh. Until a build succeeds every query reports "not found".
// - AddObstacle/UpdateObstacle/RemoveObstacle only mark the tiles they touch; UpdateTiles()
//   rebuilds marked tiles (a few per call if asked) and bumps version() when anything changed.
//   Agents compare versions to know when to re-plan.
// - Queries never throw; non-finite input reads as "not found" / invalid.

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/navigation/NavObstacle.h"

#include <climits>
#include <cstdint>
#include <memory>

namespace Engine {

class NavigationMesh {
public:
    NavigationMesh();
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // Builds every tile from `geometry`. Obstacles already added are kept and carved in.
    // Returns false (and leaves an empty mesh) for empty geometry, bad settings or a mesh too
    // large for the tile size.
    bool Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings = {});
    void Clear(); // drops the mesh and every obstacle
    bool isBuilt() const;
    const NavMeshBuildSettings& settings() const;
    int tileCount() const;

    // Carving obstacles. Ids of removed obstacles are rejected (false).
    NavObstacleId AddObstacle(const NavObstacleShape& shape);
    bool UpdateObstacle(NavObstacleId id, const NavObstacleShape& shape);
    bool RemoveObstacle(NavObstacleId id);
    int obstacleCount() const;

    // Rebuilds up to `maxTiles` marked tiles, oldest first; returns how many were rebuilt.
    int UpdateTiles(int maxTiles = INT_MAX);
    int pendingTileCount() const;
    std::uint32_t version() const; // changes whenever a tile was rebuilt or the mesh built

    // Cost multiplier of walking an area (default 1, must be >= 1 for paths to stay shortest).
    void SetAreaCost(int area, float cost);
    float GetAreaCost(int area) const;

    // Nearest mesh point within `maxDistance` of `source` on an area in `areaMask`.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;

    // Walks a straight line over the mesh from the mesh point under `source` toward `target`.
    // Returns true when the walk stops early (at a mesh edge or a masked-out area); `hit`
    // then holds the stop point, the edge normal and the distance walked. A `source` that is
    // not on the mesh is blocked at once (true, distance 0).
    bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) const;

    // Path between two points with its status: complete, partial (to the reachable point
    // nearest the target) or invalid (either point not on the mesh). Returns true unless
    // invalid.
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;

    // How far around a point queries look for the mesh when placing agents and destinations.
    Vector3 pointSearchExtents() const;

    struct Impl;
    Impl& impl() { return *m_impl; } // for the agent simulation in this folder
    const Impl& impl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
