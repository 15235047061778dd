#pragma once
// Triangle geometry shared by any number of renderers. A mesh never changes once made, so
// sharing one std::shared_ptr<const Mesh> between renderers (and caching the primitives) is safe.
//
// Winding: seen from outside, a triangle's corners run clockwise, which in this left-handed
// world means Cross(b - a, c - a) points out of the surface. After the camera's projection
// (see Camera.h) front faces are clockwise on screen: a GL backend sets glFrontFace(GL_CW).
//
// Primitives (local space, centred on the origin unless said otherwise):
//   Box       1 x 1 x 1, flat normals
//   Sphere    diameter 1
//   Capsule   along Y, height 2, radius 0.5
//   Cylinder  along Y, height 2, radius 0.5, flat caps
//   Cone      along Y, height 1, base radius 0.5, base at y = -0.5, apex at y = +0.5
//   Plane     10 x 10 on XZ, facing +Y
//   Quad      1 x 1 on XY, facing -Z (towards a camera looking along +Z)
// Segment counts are clamped into [3, 128]; plane subdivisions into [1, 128].

#include "engine/math/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Mesh {
public:
    /// A custom mesh. Null, with an error log, when the index count is not a whole number of
    /// triangles, an index is out of range or a vertex is not finite. Normals whose count does
    /// not match the vertices are replaced by smooth normals computed from the triangles.
    static std::shared_ptr<const Mesh> FromArrays(std::string name, std::vector<Vector3> vertices,
                                                  std::vector<uint32_t> indices,
                                                  std::vector<Vector3> normals = {});

    static std::shared_ptr<const Mesh> Box();
    static std::shared_ptr<const Mesh> Sphere(int segments = 24);
    static std::shared_ptr<const Mesh> Capsule(int segments = 24);
    static std::shared_ptr<const Mesh> Cylinder(int segments = 24);
    static std::shared_ptr<const Mesh> Cone(int segments = 24);
    static std::shared_ptr<const Mesh> Plane(int subdivisions = 10);
    static std::shared_ptr<const Mesh> Quad();

    const std::string& name() const { return m_name; }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    /// Three per triangle.
    const std::vector<uint32_t>& indices() const { return m_indices; }
    size_t triangleCount() const { return m_indices.size() / 3; }
    /// Local box around every vertex (zero size at the origin for an empty mesh).
    const Bounds& bounds() const { return m_bounds; }

private:
    struct Token {};

public:
    // Made only by the factories above.
    Mesh(Token, std::string name, std::vector<Vector3> vertices, std::vector<Vector3> normals,
         std::vector<uint32_t> indices);

private:
    friend class MeshBuilder;

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<uint32_t> m_indices;
    Bounds m_bounds;
};

} // namespace Engine
