#pragma once
// The collider shapes: box, sphere, capsule, static triangle mesh and terrain heightfield.
// Sizes are in the object's local space and scale with it.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return m_size; }
    /// Full edge lengths; zero thickness is allowed.
    void SetSize(Vector3 size);

protected:
    ShapeDesc DescribeShape() const override { return ShapeDesc::Box(m_size, center()); }

private:
    Vector3 m_size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    ShapeDesc DescribeShape() const override { return ShapeDesc::Sphere(m_radius, center()); }

private:
    float m_radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    /// Full height including both caps.
    float height() const { return m_height; }
    void SetHeight(float height);
    /// Axis: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return m_direction; }
    void SetDirection(int direction);

protected:
    ShapeDesc DescribeShape() const override {
        return ShapeDesc::Capsule(m_radius, m_height, m_direction, center());
    }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

/// A static triangle mesh (never carried by a rigidbody).
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const MeshData>& mesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const MeshData> mesh);

protected:
    ShapeDesc DescribeShape() const override { return ShapeDesc::Mesh(m_mesh); }
    bool hasShape() const override { return m_mesh != nullptr; }

private:
    std::shared_ptr<const MeshData> m_mesh;
};

/// A static heightfield; the object's origin is the field's first sample at height 0.
class TerrainCollider : public Collider {
public:
    const std::shared_ptr<const HeightfieldData>& heightfield() const { return m_field; }
    void SetHeightfield(std::shared_ptr<const HeightfieldData> field);

protected:
    ShapeDesc DescribeShape() const override { return ShapeDesc::Heightfield(m_field); }
    bool hasShape() const override { return m_field != nullptr; }

private:
    std::shared_ptr<const HeightfieldData> m_field;
};

} // namespace Engine
