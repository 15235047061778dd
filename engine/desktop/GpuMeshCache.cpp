/*
 * Maps each mesh address to its vertex array and buffers, uploading on the first Bind and reusing
 * them afterwards. A weak owner in each entry shows whether the mesh is still the same one, and
 * DropDeadMeshes uses it to find copies to free.
 */
#include "engine/desktop/GpuMeshCache.h"

#include <vector>

namespace Engine::Desktop {

namespace {
// Compares control blocks, not addresses: neither side ordering before the other means the same
// owner. This works on an expired weak_ptr too, without locking it.
bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
} // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, entry] : m_entries)
        Free(entry);
}

// The mesh must not be null, since Upload dereferences it. The returned reference stays valid
// until DropDeadMeshes erases the entry.
const GpuMeshCache::Entry& GpuMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, added] = m_entries.try_emplace(mesh.get());
    Entry& entry = it->second;
    // A new mesh may be made at the address of one that died: its owner tells them apart.
    if (!added && !SameOwner(entry.owner, mesh)) {
        Free(entry);
        added = true;
    }
    if (added) {
        entry.owner = mesh;
        Upload(entry, *mesh);
    }
    m_gl.BindVertexArray(entry.vao);
    return entry;
}

void GpuMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 6);
    for (size_t i = 0; i < positions.size(); ++i) {
        // A vertex without a normal gets one pointing up.
        Vector3 n = i < normals.size() ? normals[i] : Vector3{0, 1, 0};
        interleaved.insert(interleaved.end(),
                           {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z});
    }
    m_gl.GenVertexArrays(1, &entry.vao);
    m_gl.GenBuffers(1, &entry.vertices);
    m_gl.GenBuffers(1, &entry.indices);
    m_gl.BindVertexArray(entry.vao);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    m_gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)),
                    interleaved.data(), GL_STATIC_DRAW);
    m_gl.EnableVertexAttribArray(k_Position);
    // Six floats make a 24-byte stride, with the normal 12 bytes in.
    m_gl.VertexAttribPointer(k_Position, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    m_gl.EnableVertexAttribArray(k_Normal);
    m_gl.VertexAttribPointer(k_Normal, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    // The vertex array records this binding, so it must be bound by now; later draws then need
    // only Bind.
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(uint32_t)),
                    mesh.indices().data(), GL_STATIC_DRAW);
    entry.indexCount = GLsizei(mesh.indices().size());
}

void GpuMeshCache::Free(Entry& entry) {
    if (entry.vao)
        m_gl.DeleteVertexArrays(1, &entry.vao);
    if (entry.vertices)
        m_gl.DeleteBuffers(1, &entry.vertices);
    if (entry.indices)
        m_gl.DeleteBuffers(1, &entry.indices);
    entry = Entry{};
}

void GpuMeshCache::DropDeadMeshes() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            // erase returns the next iterator; the erased one cannot be advanced.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine::Desktop
