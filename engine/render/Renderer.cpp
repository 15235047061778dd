/*
 * Tracks whether a renderer's material is shared or its own copy, and tests its bounds against the
 * main camera.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!m_ownsMaterial) {
        m_material =
            m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        // Copying a material that is already an instance keeps its name, so the suffix does not
        // pile up.
        if (m_material->name.find(" (Instance)") == std::string::npos)
            m_material->name += " (Instance)";
        m_ownsMaterial = true;
    }
    return m_material;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled())
        return false;
    const Camera* camera = Camera::main();
    return camera && camera->RendersLayer(sceneObject().layer) &&
           camera->frustum().Intersects(bounds());
}

} // namespace Engine
