/*
 * Lists a light with its render system between enable and disable; its direction comes from its
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace Engine {

Vector3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    RenderSystem::Of(*this).m_lights.Add(*this);
}
void Light::OnDisable() {
    RenderSystem::Of(*this).m_lights.Remove(*this);
}

} // namespace Engine
