/*
 * Stores triangles as flat arrays: three floats per vertex, then three indices and one area per
 * triangle. AddMesh and AddBox both go through AddTriangle, which tests its input before writing,
 * so the arrays and the bounds stay in step. Vertices are not shared between triangles.
 */
#include "engine/navigation/NavGeometry.h"

#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

namespace {
bool IsArea(int area) {
    return area >= 0 && area < NavAreas::kMaxAreas;
}
} // namespace

// Takes the index after the push: growing from 6 to 9 floats gives 9 / 3 - 1 = 2. The caller must
// have checked that `v` is finite, as it goes straight into the bounds.
int NavGeometry::AddVertex(Vector3 v) {
    m_vertices.push_back(v.x);
    m_vertices.push_back(v.y);
    m_vertices.push_back(v.z);
    m_min = Vector3::Min(m_min, v);
    m_max = Vector3::Max(m_max, v);
    return static_cast<int>(m_vertices.size() / 3) - 1;
}

bool NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area) {
    if (!IsArea(area) || !a.isFinite() || !b.isFinite() || !c.isFinite())
        return false;
    m_indices.push_back(AddVertex(a));
    m_indices.push_back(AddVertex(b));
    m_indices.push_back(AddVertex(c));
    m_areas.push_back(area);
    return true;
}

int NavGeometry::AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                         int area, const Matrix4x4& localToWorld) {
    const int triangles = static_cast<int>(indices.size() / 3);
    // Leftover indices count as one bad triangle: 8 indices make 2 triangles and 1 trailing, so a
    // bad area returns 3.
    const int trailing = indices.size() % 3 != 0 ? 1 : 0;
    if (!IsArea(area))
        return triangles + trailing;
    int skipped = trailing;
    const int count = static_cast<int>(vertices.size());
    for (int t = 0; t < triangles; ++t) {
        const int i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) {
            ++skipped;
            continue;
        }
        if (!AddTriangle(localToWorld.MultiplyPoint3x4(vertices[i0]),
                         localToWorld.MultiplyPoint3x4(vertices[i1]),
                         localToWorld.MultiplyPoint3x4(vertices[i2]), area))
            ++skipped;
    }
    return skipped;
}

bool NavGeometry::AddBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int area) {
    if (!IsArea(area) || !center.isFinite() || !halfExtents.isFinite())
        return false;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of `i` pick the signs: 5 (binary 101) is +x, -y, +z. kFaces depends on this
        // numbering.
        const Vector3 local{(i & 1) ? halfExtents.x : -halfExtents.x,
                            (i & 2) ? halfExtents.y : -halfExtents.y,
                            (i & 4) ? halfExtents.z : -halfExtents.z};
        corner[i] = center + rotation * local;
        // Finite inputs can still overflow here. Testing all corners before adding a face keeps
        // the box all or nothing.
        if (!corner[i].isFinite())
            return false;
    }
    // Each face as a quad of corner indices, wound so Cross(b - a, c - a) points outwards.
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3}, // +Y
        {0, 1, 5, 4}, // -Y
        {1, 3, 7, 5}, // +X
        {0, 4, 6, 2}, // -X
        {4, 5, 7, 6}, // +Z
        {0, 2, 3, 1}, // -Z
    };
    for (const auto& f : kFaces) {
        AddTriangle(corner[f[0]], corner[f[1]], corner[f[2]], area);
        AddTriangle(corner[f[0]], corner[f[2]], corner[f[3]], area);
    }
    return true;
}

void NavGeometry::Clear() {
    *this = NavGeometry();
}

} // namespace Engine
