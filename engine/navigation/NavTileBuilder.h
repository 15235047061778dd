#pragma once
// Internal to engine/navigation: voxelises the geometry of one tile with Recast, cuts the
// carving obstacles out of it and returns Detour tile data. Keeps Recast out of other files.

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavObstacle.h"

#include <vector>

namespace Engine::NavDetail {

struct TileInput {
    const NavGeometry* geometry = nullptr;
    const std::vector<int>* triangles = nullptr; // triangles of `geometry` touching the tile
    std::vector<const NavObstacleShape*> obstacles;
    int tileX = 0, tileY = 0;
    float tileMin[3] = {}, tileMax[3] = {}; // tile bounds without the border
};

// Tile data owned by the caller (free with dtFree unless handed to dtNavMesh with
// DT_TILE_FREE_DATA). Empty (data null) when the tile has no walkable polygon.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
};

// Voxel border around a tile, in cells: enough for the agent radius erosion to see
// neighbouring geometry, so tiles meet without seams.
int TileBorderCells(const NavMeshBuildSettings& settings);

// Returns false when Recast fails (out of memory or bad settings).
bool BuildTile(const TileInput& input, const NavMeshBuildSettings& settings, TileData& out);

} // namespace Engine::NavDetail
