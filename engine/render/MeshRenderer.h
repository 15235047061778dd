#pragma once
// Draws a mesh with a material at its object's placement. One component holds both the mesh
// and the material (no separate mesh filter): game code asks for "the mesh renderer" and
// gets everything it needs from it.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = {})
        : m_mesh(std::move(mesh)) {
        SetSharedMaterial(std::move(material));
    }

    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }

    /// A cheaper stand-in (fewer triangles) that a camera draws instead of mesh() once it is
    /// farther than `distance` from the renderer's bounds; null: mesh() at every distance.
    /// Bounds and everything else keep following mesh().
    void SetDistantMesh(std::shared_ptr<const Mesh> mesh, float distance) {
        m_distantMesh = std::move(mesh);
        m_distantMeshDistance = distance;
    }
    const std::shared_ptr<const Mesh>& distantMesh() const { return m_distantMesh; }
    float distantMeshDistance() const { return m_distantMeshDistance; }
    /// The mesh a camera this far from the bounds draws.
    const std::shared_ptr<const Mesh>& MeshAt(float distance) const {
        return m_distantMesh && distance > m_distantMeshDistance ? m_distantMesh : m_mesh;
    }

    /// The mesh's local bounds placed by the transform; without a mesh, a zero-size box at the
    /// object's position.
    Bounds bounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    std::shared_ptr<const Mesh> m_mesh;
    std::shared_ptr<const Mesh> m_distantMesh;
    float m_distantMeshDistance = 0;
    size_t m_renderSlot = size_t(-1); // in the render system's list
};

} // namespace Engine
