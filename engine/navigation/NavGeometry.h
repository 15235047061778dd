#pragma once
// World-space triangle soup a navigation mesh is built from, with an area per triangle.
// Walkable triangles may wind either way; steep triangles and kNotWalkable ones block.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Engine {

class NavGeometry {
public:
    // Adds one triangle. Rejected (returns false, nothing added) when a corner is not finite
    // or the area is outside 0..NavAreas::kMaxAreas-1.
    bool AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area);

    // Adds an indexed mesh (three indices per triangle) transformed by `localToWorld`.
    // Bad triangles (index out of range, non-finite corner) are skipped; returns how many were
    // skipped, so the caller can report them. A bad area or a trailing partial triangle skips
    // everything that cannot be read.
    int AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area,
                const Matrix4x4& localToWorld = Matrix4x4::identity());

    // Adds the twelve triangles of a box with the given centre, half size and rotation.
    bool AddBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, int area);

    void Clear();

    const std::vector<float>& vertexData() const { return m_vertices; } // x, y, z per vertex
    const std::vector<int>& indices() const { return m_indices; }
    const std::vector<int>& areas() const { return m_areas; }
    int triangleCount() const { return static_cast<int>(m_areas.size()); }
    bool empty() const { return m_areas.empty(); }
    Vector3 boundsMin() const { return m_min; }
    Vector3 boundsMax() const { return m_max; }

private:
    int AddVertex(Vector3 v);

    std::vector<float> m_vertices;
    std::vector<int> m_indices;
    std::vector<int> m_areas;
    Vector3 m_min{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    Vector3 m_max{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
};

} // namespace Engine
