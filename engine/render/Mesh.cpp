/*
 * Turns raw arrays into an immutable mesh. FromArrays rejects bad input before anything uses it,
 * computes normals when the given ones cannot serve, then moves the arrays into the constructor,
 * which works out the bounds once.
 */
#include "engine/render/Mesh.h"

#include "engine/platform/Log.h"

namespace Engine {

Mesh::Mesh(Token, std::string name, std::vector<Vector3> vertices, std::vector<Vector3> normals,
           std::vector<uint32_t> indices)
    : m_name(std::move(name)), m_vertices(std::move(vertices)), m_normals(std::move(normals)),
      m_indices(std::move(indices)) {
    // front() needs at least one vertex; an empty mesh keeps the default bounds.
    if (m_vertices.empty())
        return;
    // Starts from a real vertex, not from zero: x values from 3 to 5 must give 3 to 5, not 0 to 5.
    Vector3 lo = m_vertices.front(), hi = lo;
    for (Vector3 v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.SetMinMax(lo, hi);
}

namespace {

// Area-weighted average of the faces around each vertex.
std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& vertices,
                                   const std::vector<uint32_t>& indices) {
    std::vector<Vector3> normals(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = vertices[indices[i]], b = vertices[indices[i + 1]],
                c = vertices[indices[i + 2]];
        // Left unnormalised: its length is twice the triangle's area, which supplies the weighting
        // in the sum.
        Vector3 face = Vector3::Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k)
            normals[indices[i + k]] += face;
    }
    for (Vector3& n : normals)
        n = n.normalized();
    return normals;
}

} // namespace

std::shared_ptr<const Mesh> Mesh::FromArrays(std::string name, std::vector<Vector3> vertices,
                                             std::vector<uint32_t> indices,
                                             std::vector<Vector3> normals) {
    if (indices.size() % 3 != 0) {
        Log::Error("[RENDER] Mesh " + name + ": " + std::to_string(indices.size()) +
                   " indices are not whole triangles");
        return nullptr;
    }
    // Must come before SmoothNormals, which indexes the vertices without checking.
    for (uint32_t index : indices)
        if (index >= vertices.size()) {
            Log::Error("[RENDER] Mesh " + name + ": index " + std::to_string(index) +
                       " is past its " + std::to_string(vertices.size()) + " vertices");
            return nullptr;
        }
    for (Vector3 v : vertices)
        if (!v.isFinite()) {
            Log::Error("[RENDER] Mesh " + name + ": a vertex is not a finite number");
            return nullptr;
        }
    // One non-finite normal discards the whole set. The default empty list fails the count check
    // as soon as there are vertices.
    bool normalsUsable = normals.size() == vertices.size();
    for (size_t i = 0; normalsUsable && i < normals.size(); ++i)
        normalsUsable = normals[i].isFinite();
    if (!normalsUsable)
        normals = SmoothNormals(vertices, indices);
    return std::make_shared<const Mesh>(Token{}, std::move(name), std::move(vertices),
                                        std::move(normals), std::move(indices));
}

} // namespace Engine
