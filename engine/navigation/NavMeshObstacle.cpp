/*
 * Keeps one carve in the navigation mesh matching this component's fields and transform. Sync
 * builds the present world shape, compares it with m_carved, the last one handed over, and calls
 * the mesh only when they differ. A valid m_id means that a carve is held.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A field added to NavObstacleShape must be compared here too, or Sync will miss its changes.
bool SameShape(const NavObstacleShape& a, const NavObstacleShape& b) {
    return a.kind == b.kind && a.center == b.center && a.halfExtents == b.halfExtents &&
           a.rotation == b.rotation && a.radius == b.radius && a.height == b.height;
}
} // namespace

NavObstacleShape NavMeshObstacle::WorldShape() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 worldCenter = t.TransformPoint(center);
    // With radius 0.5, height 2 and scale (2, 3, -4), the cylinder gets radius 0.5 * 4 = 2 and
    // height 6.
    if (shape == Shape::Capsule)
        return NavObstacleShape::Cylinder(worldCenter,
                                          radius * std::max(std::fabs(scale.x), std::fabs(scale.z)),
                                          height * std::fabs(scale.y));
    // A mirrored scale makes `half` negative, hence the absolute values below.
    const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    return NavObstacleShape::Box(
        worldCenter, {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}, t.rotation());
}

void NavMeshObstacle::OnEnable() {
    World::current().GetSystem<NavigationSystem>().Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavigationSystem* system = World::current().FindSystem<NavigationSystem>())
        system->Unregister(*this);
}

void NavMeshObstacle::Sync(NavigationMesh& mesh) {
    if (!carving) {
        Uncarve(mesh);
        return;
    }
    const NavObstacleShape now = WorldShape();
    if (m_id.isValid() && SameShape(now, m_carved))
        return;
    if (m_id.isValid() && mesh.UpdateObstacle(m_id, now)) {
        m_carved = now;
        return;
    }
    // Reached without a carve or when the update was refused. If the new id is invalid, the next
    // Sync tries again.
    m_id = mesh.AddObstacle(now);
    m_carved = now;
}

void NavMeshObstacle::Uncarve(NavigationMesh& mesh) {
    if (m_id.isValid())
        mesh.RemoveObstacle(m_id);
    m_id = {};
}

} // namespace Engine
