#pragma once
// Draws what the cameras see: for each active camera in depth order, its clear (sky
// gradient, solid colour, depth only or nothing), then every visible mesh renderer (each with
// the mesh it has at its distance, see RenderSystem::CollectVisible) with one shader lit per
// vertex (the main light, ambient light and the scene's fog).
//
// Opaque renderers are grouped by mesh and drawn instanced, one draw call per mesh; renderers
// whose colour has alpha below 1 follow, blended, far to near; then the camera's particles and
// trails (EffectRenderer). After the first frames the renderer allocates nothing: its lists
// keep their memory and grow only when more is seen.

#include "engine/desktop/EffectRenderer.h"
#include "engine/desktop/GpuMeshCache.h"
#include "engine/desktop/ShaderProgram.h"
#include "engine/render/RenderSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Desktop {

struct SceneStats {
    int cameras = 0;
    int drawCalls = 0;
    int renderers = 0;
    int particles = 0;
    int trails = 0;
    int64_t triangles = 0;
};

class SceneRenderer {
public:
    explicit SceneRenderer(const Gl& gl);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// False, with the reason, when the shaders do not build on this driver.
    bool Init(std::string& error);
    /// Draws into the bound framebuffer of this size. With no camera the screen is cleared to
    /// black.
    SceneStats Render(RenderSystem& scene, int width, int height);

private:
    struct Instance {
        float model[16];
        float color[4];
        float normal[9]; // normal matrix, column-major
    };
    void DrawSky(const Camera& camera, const RenderSettings& settings);
    void DrawMeshes(const Camera& camera, RenderSystem& scene, SceneStats& stats);
    void DrawRuns(const std::vector<uint32_t>& order, size_t firstInstance, SceneStats& stats);
    void SetInstanceLayout(size_t firstInstance);

    const Gl& m_gl;
    ShaderProgram m_meshShader;
    ShaderProgram m_skyShader;
    GpuMeshCache m_meshes;
    EffectRenderer m_effects;
    GLuint m_instanceBuffer = 0;
    size_t m_instanceCapacity = 0;
    GLuint m_emptyVao = 0;
    uint64_t m_frame = 0;

    std::vector<Camera*> m_cameras;
    DrawList m_drawList;
    std::vector<uint32_t> m_opaque, m_transparent;
    std::vector<Instance> m_instances;
};

} // namespace Engine::Desktop
