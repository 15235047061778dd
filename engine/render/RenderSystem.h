#pragma once
// The world's rendering model: the active cameras, renderers, lights, particle systems and
// trails, the scene's RenderSettings and the screen size. Each frame, in FrameAnimate (step 8:
// after Update and the routines, before LateUpdate, on scaled time), it simulates particles and
// records trail points. The desktop backend asks it for each camera's draw list; headless,
// game code and tests read the same data.

#include "engine/render/Camera.h"
#include "engine/render/ComponentList.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace Engine {

class RenderSystem final : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::Render;
    /// The render system of the component's world (of the current world for inert objects).
    static RenderSystem& Of(const Component& component);

    RenderSettings& settings() { return m_settings; }

    /// The desktop backend reports the window's drawable size; values below 1 become 1.
    void SetScreenSize(int width, int height);
    /// The shared screen size (Engine::Screen).
    int screenWidth() const;
    int screenHeight() const;

    /// See Camera::main().
    Camera* mainCamera() const;
    /// The active, enabled cameras in increasing depth (ties in the order they were enabled).
    void GetAllCameras(std::vector<Camera*>& out) const;
    /// The first active, enabled light, or null.
    Light* mainLight() const;

    /// The mesh renderers the camera sees: active and enabled, with a mesh, on a layer of the
    /// camera's culling mask, with bounds inside its view volume and within their cull
    /// distance; in the order they were enabled, each with the mesh it has at that distance
    /// (MeshRenderer::MeshAt). `out` is cleared first and only grows when more is visible than
    /// ever before.
    void CollectVisible(const Camera& camera, std::vector<DrawCommand>& out) const;
    /// Meshes as above, plus the particles of visible particle systems as sprites and visible
    /// trails (within their cull distance) with at least two points as ribbons.
    void CollectVisible(const Camera& camera, DrawList& out) const;

    /// Seconds of scaled time this system has simulated (the trails' clock).
    double clock() const { return m_clock; }

    void FrameAnimate(float dt) override;
    void OnSceneUnloading() override { m_settings = RenderSettings{}; }

private:
    friend class Camera;
    friend class MeshRenderer;
    friend class Light;
    friend class ParticleSystem;
    friend class TrailRenderer;

    void CollectMeshes(const Camera& camera, const Frustum& frustum,
                       std::vector<DrawCommand>& out) const;

    ComponentList<Camera, &Camera::m_renderSlot> m_cameras;
    ComponentList<MeshRenderer, &MeshRenderer::m_renderSlot> m_meshRenderers;
    ComponentList<Light, &Light::m_renderSlot> m_lights;
    ComponentList<ParticleSystem, &ParticleSystem::m_renderSlot> m_particleSystems;
    ComponentList<TrailRenderer, &TrailRenderer::m_renderSlot> m_trails;
    RenderSettings m_settings;
    double m_clock = 0;
};

} // namespace Engine
