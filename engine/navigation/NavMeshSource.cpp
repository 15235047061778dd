/*
 * Turns boxes, an indexed mesh and optionally static colliders into world-space triangles of one
 * area. Each shape is laid out as local vertices and indices, then passed to NavGeometry::AddMesh
 * with its matrix, and the counts of bad triangles are summed for the caller.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
// A box's twelve triangles through the full matrix, so scale and shear of the hierarchy stay.
int AddBox(NavGeometry& out, Vector3 center, Vector3 size, int area, const Matrix4x4& toWorld) {
    std::vector<Vector3> corners;
    const Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + Vector3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                           (i & 4) ? half.z : -half.z});
    // Relies on the corner order above, where bit 0 of the index picks x, bit 1 y and bit 2 z.
    // Each row of six holds two faces' worth of quads split along a diagonal, wound outwards.
    static const std::vector<int> kFaces = {
        2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 1, 3, 7, 1, 7, 5,
        0, 4, 6, 0, 6, 2, 4, 5, 7, 4, 7, 6, 0, 2, 3, 0, 3, 1,
    };
    return out.AddMesh(corners, kFaces, area, toWorld);
}

int AddHeightfield(NavGeometry& out, const HeightfieldData& field, int area,
                   const Matrix4x4& toWorld) {
    // Fewer than two samples on a side make no cell, and too few heights would be read past their
    // end. The whole field then counts as one bad item, whatever its size.
    if (field.samplesX < 2 || field.samplesZ < 2 ||
        field.heights.size() < size_t(field.samplesX) * size_t(field.samplesZ))
        return 1;
    std::vector<Vector3> vertices;
    vertices.reserve(field.heights.size());
    // Row by row, so sample (x, z) becomes vertex z * samplesX + x, which the index loop below
    // counts on.
    for (int z = 0; z < field.samplesZ; ++z)
        for (int x = 0; x < field.samplesX; ++x)
            vertices.push_back({float(x) * field.cellSizeX,
                                field.heights[size_t(z) * size_t(field.samplesX) + size_t(x)],
                                float(z) * field.cellSizeZ});
    std::vector<int> indices;
    for (int z = 0; z + 1 < field.samplesZ; ++z)
        for (int x = 0; x + 1 < field.samplesX; ++x) {
            // With samplesX = 3, the cell x = 1, z = 0 has a = 1, b = 2, c = 4, d = 5 and gives
            // triangles 1, 4, 2 and 2, 4, 5.
            int a = z * field.samplesX + x, b = a + 1, c = a + field.samplesX, d = c + 1;
            // Clockwise seen from above, as the other walkable geometry.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    return out.AddMesh(vertices, indices, area, toWorld);
}

// Uses the collider's own matrix, since it may sit on a child object. A collider with no mesh or
// heightfield set adds nothing and is not counted as bad.
int AddCollider(NavGeometry& out, const Collider& collider, int area) {
    const Matrix4x4 toWorld = collider.transform().localToWorldMatrix();
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider))
        return AddBox(out, box->center(), box->size(), area, toWorld);
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider))
        return mesh->mesh()
                   ? out.AddMesh(mesh->mesh()->vertices, mesh->mesh()->indices, area, toWorld)
                   : 0;
    if (auto* terrain = dynamic_cast<const TerrainCollider*>(&collider))
        return terrain->heightfield() ? AddHeightfield(out, *terrain->heightfield(), area, toWorld)
                                      : 0;
    return 0; // round shapes are props, not ground
}
} // namespace

int NavMeshSource::CollectGeometry(NavGeometry& out) const {
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    int bad = out.AddMesh(vertices, indices, area, toWorld);
    for (const Box& box : boxes)
        bad += AddBox(out, box.center, box.size, area, toWorld);
    if (includeColliders) {
        std::vector<Collider*> colliders;
        sceneObject().GetComponentsInChildren<Collider>(colliders);
        // Triggers do not block, and a collider on a rigidbody may move away from ground that is
        // built in advance.
        for (const Collider* c : colliders)
            if (c->enabled() && !c->isTrigger() && !c->attachedRigidbody())
                bad += AddCollider(out, *c, area);
    }
    return bad;
}

// Called for its effect alone: unlike agents and obstacles, a source does not register itself
// here.
void NavMeshSource::OnEnable() {
    World::current().GetSystem<NavigationSystem>();
}

} // namespace Engine
