// The primitive meshes, built once per shape and segment count and then shared.

#include "engine/render/Mesh.h"

#include <map>
#include <utility>

namespace Engine {

// Collects vertices and triangles; every triangle is wound so that it faces the way its
// vertex normals point (see the winding rule in Mesh.h).
class MeshBuilder {
public:
    uint32_t AddVertex(Vector3 position, Vector3 normal) {
        m_vertices.push_back(position);
        m_normals.push_back(normal.normalized());
        return uint32_t(m_vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        Vector3 facing =
            Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        Vector3 outward = m_normals[a] + m_normals[b] + m_normals[c];
        if (Vector3::Dot(facing, outward) < 0.0f)
            std::swap(b, c);
        m_indices.insert(m_indices.end(), {a, b, c});
    }
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    // A flat rectangle centred on `center`, spanned by the half-size vectors u and v.
    void AddFlatQuad(Vector3 center, Vector3 u, Vector3 v, Vector3 normal) {
        uint32_t a = AddVertex(center - u - v, normal), b = AddVertex(center - u + v, normal),
                 c = AddVertex(center + u + v, normal), d = AddVertex(center + u - v, normal);
        AddQuad(a, b, c, d);
    }

    // One point of a profile revolved about Y: radius, height and the profile's normal
    // (radial, vertical) there.
    struct ProfilePoint {
        float radius, y, normalRadial, normalY;
    };
    // Revolves a connected profile (bottom to top) into rings of `segments` vertices. A ring
    // of radius 0 (a pole or an apex) yields one triangle per segment instead of a quad.
    void AddRevolution(const std::vector<ProfilePoint>& profile, int segments) {
        std::vector<uint32_t> previous, ring;
        for (size_t p = 0; p < profile.size(); ++p) {
            const ProfilePoint& pt = profile[p];
            ring.clear();
            for (int j = 0; j < segments; ++j) {
                float angle = 2.0f * Mathf::PI * float(j) / float(segments);
                float c = std::cos(angle), s = std::sin(angle);
                ring.push_back(AddVertex({pt.radius * c, pt.y, pt.radius * s},
                                         {pt.normalRadial * c, pt.normalY, pt.normalRadial * s}));
            }
            if (p > 0) {
                bool lowerPole = profile[p - 1].radius == 0.0f, upperPole = pt.radius == 0.0f;
                for (int j = 0; j < segments; ++j) {
                    int k = (j + 1) % segments;
                    uint32_t a0 = previous[size_t(j)], a1 = previous[size_t(k)];
                    uint32_t b0 = ring[size_t(j)], b1 = ring[size_t(k)];
                    if (lowerPole)
                        AddTriangle(a0, b0, b1);
                    else if (upperPole)
                        AddTriangle(a0, b0, a1);
                    else
                        AddQuad(a0, b0, b1, a1);
                }
            }
            std::swap(previous, ring);
        }
    }
    // A flat disc at height y facing up (+1) or down (-1).
    void AddDisc(float radius, float y, float facing, int segments) {
        AddRevolution({{0, y, 0, facing}, {radius, y, 0, facing}}, segments);
    }

    std::shared_ptr<const Mesh> Build(std::string name) {
        return std::make_shared<const Mesh>(Mesh::Token{}, std::move(name), std::move(m_vertices),
                                            std::move(m_normals), std::move(m_indices));
    }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<uint32_t> m_indices;
};

namespace {

enum class Shape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

int ClampSegments(int n) {
    return Mathf::Clamp(n, 3, 128);
}

// Quarter circle of radius r about height centerY, from angle `from` to `to` (radians).
void AddArc(std::vector<MeshBuilder::ProfilePoint>& profile, float r, float centerY, float from,
            float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * float(i) / float(steps);
        float c = std::cos(a), s = std::sin(a);
        float radius = std::fabs(c) < 1e-6f ? 0.0f : r * c; // exact poles
        profile.push_back({radius, centerY + r * s, c, s});
    }
}

std::shared_ptr<const Mesh> Make(Shape shape, int n) {
    MeshBuilder b;
    const float half = Mathf::PI * 0.5f;
    switch (shape) {
    case Shape::Box: {
        const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
        for (int i = 0; i < 3; ++i) {
            Vector3 u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
            b.AddFlatQuad(axes[i] * 0.5f, u, v, axes[i]);
            b.AddFlatQuad(axes[i] * -0.5f, u, v, -axes[i]);
        }
        return b.Build("Box");
    }
    case Shape::Sphere: {
        std::vector<MeshBuilder::ProfilePoint> profile;
        AddArc(profile, 0.5f, 0.0f, -half, half, std::max(2, n / 2));
        b.AddRevolution(profile, n);
        return b.Build("Sphere");
    }
    case Shape::Capsule: {
        std::vector<MeshBuilder::ProfilePoint> profile;
        int steps = std::max(1, n / 4);
        AddArc(profile, 0.5f, -0.5f, -half, 0.0f, steps);
        AddArc(profile, 0.5f, 0.5f, 0.0f, half, steps);
        b.AddRevolution(profile, n);
        return b.Build("Capsule");
    }
    case Shape::Cylinder:
        b.AddRevolution({{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}}, n);
        b.AddDisc(0.5f, -1.0f, -1.0f, n);
        b.AddDisc(0.5f, 1.0f, 1.0f, n);
        return b.Build("Cylinder");
    case Shape::Cone: {
        // The side's normal leans out by the slope: height 1 over radius 0.5.
        Vector2 slope = Vector2{1.0f, 0.5f}.normalized();
        b.AddRevolution({{0.5f, -0.5f, slope.x, slope.y}, {0.0f, 0.5f, slope.x, slope.y}}, n);
        b.AddDisc(0.5f, -0.5f, -1.0f, n);
        return b.Build("Cone");
    }
    case Shape::Plane: {
        std::vector<uint32_t> grid;
        for (int z = 0; z <= n; ++z)
            for (int x = 0; x <= n; ++x)
                grid.push_back(b.AddVertex(
                    {-5.0f + 10.0f * float(x) / float(n), 0, -5.0f + 10.0f * float(z) / float(n)},
                    Vector3::up()));
        auto at = [&](int x, int z) { return grid[size_t(z * (n + 1) + x)]; };
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                b.AddQuad(at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x + 1, z));
        return b.Build("Plane");
    }
    case Shape::Quad:
        b.AddFlatQuad({}, {0.5f, 0, 0}, {0, 0.5f, 0}, Vector3::back());
        return b.Build("Quad");
    }
    return nullptr;
}

// Meshes never change, so one per shape and count serves every renderer of every world.
std::shared_ptr<const Mesh> Cached(Shape shape, int n) {
    static std::map<std::pair<Shape, int>, std::shared_ptr<const Mesh>> cache;
    auto& slot = cache[{shape, n}];
    if (!slot)
        slot = Make(shape, n);
    return slot;
}

} // namespace

std::shared_ptr<const Mesh> Mesh::Box() {
    return Cached(Shape::Box, 0);
}
std::shared_ptr<const Mesh> Mesh::Sphere(int segments) {
    return Cached(Shape::Sphere, ClampSegments(segments));
}
std::shared_ptr<const Mesh> Mesh::Capsule(int segments) {
    return Cached(Shape::Capsule, ClampSegments(segments));
}
std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
    return Cached(Shape::Cylinder, ClampSegments(segments));
}
std::shared_ptr<const Mesh> Mesh::Cone(int segments) {
    return Cached(Shape::Cone, ClampSegments(segments));
}
std::shared_ptr<const Mesh> Mesh::Plane(int subdivisions) {
    return Cached(Shape::Plane, Mathf::Clamp(subdivisions, 1, 128));
}
std::shared_ptr<const Mesh> Mesh::Quad() {
    return Cached(Shape::Quad, 0);
}

} // namespace Engine
