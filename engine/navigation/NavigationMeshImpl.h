#pragma once
// Internal to engine/navigation: the Detour side of NavigationMesh, shared with the agent
// simulation. Nothing outside this folder includes it.

#include "engine/navigation/NavigationMesh.h"

#include <memory>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <set>
#include <vector>

namespace Engine {

namespace NavDetail {

inline void Store(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 Load(const float* f) {
    return {f[0], f[1], f[2]};
}

struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using NavQueryPtr = std::unique_ptr<dtNavMeshQuery, NavMeshDeleter>;

// Longest polygon path any search keeps; longer routes are cut and read as partial.
inline constexpr int kMaxPathPolys = 256;
// Search nodes per query object: enough to flood a large level when a target is unreachable.
inline constexpr int kMaxSearchNodes = 8192;

// A polygon path and where it ends.
struct PolyPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<dtPolyRef> polys;
    Vector3 end;
};

} // namespace NavDetail

struct NavigationMesh::Impl {
    struct ObstacleSlot {
        NavObstacleShape shape;
        std::uint32_t generation = 1;
        bool alive = false;
    };

    NavMeshBuildSettings settings;
    NavGeometry geometry;
    NavDetail::NavMeshPtr mesh;
    NavDetail::NavQueryPtr query; // for the mesh's own queries
    int tilesX = 0, tilesZ = 0;
    float tileWorldSize = 0;
    float origin[3] = {};
    float heightMin = 0, heightMax = 0;
    std::vector<std::vector<int>> tileTriangles; // per tile, triangles touching its border
    std::vector<ObstacleSlot> obstacles;
    std::vector<std::uint32_t> freeObstacles;
    std::set<int> dirtyTiles; // tile indices, rebuilt in index order
    std::uint32_t version = 0;
    std::uint32_t buildCount = 0; // polygon references of different builds may look alike
    float areaCost[NavAreas::kMaxAreas];

    Impl();

    bool built() const { return mesh != nullptr; }
    Vector3 searchExtents() const;
    dtQueryFilter MakeFilter(int areaMask) const;
    const ObstacleSlot* FindObstacle(NavObstacleId id) const;
    void MarkTilesTouching(const NavObstacleShape& shape);
    bool RebuildTile(int tileIndex);

    // Nearest polygon within `halfExtents` of `p`; false when there is none (Detour reports
    // success with a zero reference in that case).
    bool FindNearest(const dtNavMeshQuery& q, Vector3 p, Vector3 halfExtents,
                     const dtQueryFilter& filter, dtPolyRef& ref, Vector3& nearest) const;

    // Reads a finished search: partial when it stopped short of `endRef`. A* stops at the
    // polygon whose entry looked nearest, so a partial path is then extended to the reachable
    // point truly nearest `target` among the polygons around it. Uses the node pool of `q`.
    void FinishPath(const dtNavMeshQuery& q, dtStatus status, dtPolyRef endRef, Vector3 target,
                    const dtQueryFilter& filter, NavDetail::PolyPath& path) const;

    // Synchronous polygon path from a mesh point to the mesh point nearest `target`, into
    // `path` (overwritten whole; a reused one keeps its room).
    void FindPolyPath(dtNavMeshQuery& q, dtPolyRef startRef, Vector3 start, Vector3 target,
                      const dtQueryFilter& filter, NavDetail::PolyPath& path) const;
};

} // namespace Engine
