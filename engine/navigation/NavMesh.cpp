/*
 * Forwards static queries to the mesh of the current world's NavigationSystem, looked up anew on
 * each call, so no pointer outlives a change of world.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
const NavigationMesh* CurrentMesh() {
    World* world = World::currentOrNull();
    NavigationSystem* system = world ? world->FindSystem<NavigationSystem>() : nullptr;
    return system ? &system->mesh() : nullptr;
}
} // namespace

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = {};
    const NavigationMesh* mesh = CurrentMesh();
    return mesh && mesh->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit,
                      int areaMask) {
    const NavigationMesh* mesh = CurrentMesh();
    if (!mesh) {
        // With no mesh the ray counts as blocked at its start: distance 0 replaces the default
        // infinity, so a caller does not take the way for clear.
        hit = {};
        hit.position = sourcePosition;
        hit.distance = 0;
        hit.hit = true;
        return true;
    }
    return mesh->Raycast(sourcePosition, targetPosition, hit, areaMask);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                            NavMeshPath& path) {
    // Cleared before the lookup, so that without a mesh the caller reads PathInvalid and no
    // corners instead of an earlier route.
    path.ClearCorners();
    const NavigationMesh* mesh = CurrentMesh();
    return mesh && mesh->CalculatePath(sourcePosition, targetPosition, areaMask, path);
}

} // namespace Engine
