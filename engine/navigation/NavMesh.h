#pragma once
// Scene-wide navigation queries on the current world's mesh (see NavigationMesh for the
// rules of each). With no world or no mesh they report nothing found.

#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

class NavMesh {
public:
    static constexpr int AllAreas = NavAreas::kAllAreas;

    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit,
                        int areaMask);
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                              NavMeshPath& path);
};

} // namespace Engine
