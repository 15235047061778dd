#pragma once
// Value types shared by the navigation mesh, its queries and its agents.

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Area indices. A walkable triangle carries one of 0..kMaxAreas-1 (except kNotWalkable);
// queries and agents pass an area mask with bit (1 << area) set for every area they may use.
// Detour keeps 16 polygon flags, so there are 16 areas rather than 32.
namespace NavAreas {
inline constexpr int kWalkable = 0;
inline constexpr int kNotWalkable = 1; // rasterised as solid: blocks, never walked on
inline constexpr int kJump = 2;
inline constexpr int kMaxAreas = 16;
inline constexpr int kAllAreas = -1;
} // namespace NavAreas

enum class NavMeshPathStatus {
    PathComplete, // reaches the destination
    PathPartial,  // ends at the reachable point nearest the destination
    PathInvalid,  // no path: start or destination not on the mesh
};

// A path as corner points from the start to the end, with its status.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

// Result of a nearest-point or raycast query. `mask` is (1 << area) of the polygon found.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = Mathf::Infinity;
    int mask = 0;
    bool hit = false;
};

} // namespace Engine
