/*
 * Registers the renderer with its render system while enabled, and works out its world bounds
 * afresh on each call, so nothing goes stale when the object moves.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"

namespace Engine {

Bounds MeshRenderer::bounds() const {
    if (!m_mesh)
        return Bounds(transform().position(), Vector3::zero());
    return Bounds::Transformed(m_mesh->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    RenderSystem::Of(*this).m_meshRenderers.Add(*this);
}
void MeshRenderer::OnDisable() {
    RenderSystem::Of(*this).m_meshRenderers.Remove(*this);
}

} // namespace Engine
