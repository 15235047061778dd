#include "engine/navigation/NavMeshSource.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace Engine {

int NavMeshSource::CollectGeometry(NavGeometry& out) const {
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    int bad = out.AddMesh(vertices, indices, area, toWorld);
    for (const Box& box : boxes) {
        // Eight corners through the full matrix keep scale and shear of the hierarchy.
        std::vector<Vector3> corners;
        for (int i = 0; i < 8; ++i) {
            const Vector3 half = box.size * 0.5f;
            corners.push_back(box.center + Vector3{(i & 1) ? half.x : -half.x,
                                                   (i & 2) ? half.y : -half.y,
                                                   (i & 4) ? half.z : -half.z});
        }
        static const std::vector<int> kFaces = {
            2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 1, 3, 7, 1, 7, 5,
            0, 4, 6, 0, 6, 2, 4, 5, 7, 4, 7, 6, 0, 2, 3, 0, 3, 1,
        };
        bad += out.AddMesh(corners, kFaces, area, toWorld);
    }
    return bad;
}

void NavMeshSource::OnEnable() {
    World::current().GetSystem<NavigationSystem>();
}

} // namespace Engine
