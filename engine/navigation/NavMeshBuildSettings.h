#pragma once
// Parameters of a navigation mesh build: the agent it is cut for and the voxel grid.

#include "engine/math/Vector.h"

namespace Engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // walkable area is shrunk by this much from walls and carves
    float agentHeight = 2.0f;   // minimum free height above a walkable surface
    float agentClimb = 0.4f;    // highest step an agent walks up
    float agentSlope = 45.0f;   // steepest walkable slope, degrees
    float cellSize = 0.25f;     // horizontal voxel size
    float cellHeight = 0.2f;    // vertical voxel size
    int tileSize = 32;          // tile edge in cells; carving rebuilds whole tiles
    float minRegionArea = 4.0f; // walkable patches smaller than this (square units) are dropped
};

} // namespace Engine
