#pragma once
// GPU copies of the meshes being drawn: one vertex array (position and normal interleaved)
// and one index buffer per mesh, uploaded the first time the mesh is drawn. Meshes never
// change once made (see Mesh.h), so a copy stays valid for the mesh's whole life; the cache
// holds only a weak reference and drops copies of meshes that are gone.

#include "engine/desktop/Gl.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <unordered_map>

namespace Engine::Desktop {

class GpuMeshCache {
public:
    /// Vertex attribute locations of the mesh data.
    static constexpr GLuint k_Position = 0, k_Normal = 1;

    struct Entry {
        std::weak_ptr<const Mesh> owner;
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    explicit GpuMeshCache(const Gl& gl) : m_gl(gl) {}
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// The GPU copy of a live mesh, uploaded now if needed. Leaves the entry's vertex array
    /// bound.
    const Entry& Bind(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the copies of meshes that no longer exist.
    void DropDeadMeshes();
    size_t size() const { return m_entries.size(); }

private:
    void Upload(Entry& entry, const Mesh& mesh);
    void Free(Entry& entry);

    const Gl& m_gl;
    std::unordered_map<const Mesh*, Entry> m_entries;
};

} // namespace Engine::Desktop
