#pragma once
// Draws a camera's particles and trails, after its meshes: blended over what is there,
// depth-tested against it but writing no depth, so effects never hide each other or what is
// drawn after them.
//
// Particles are camera-facing sprites, `size` across, soft round discs in their colour
// (alpha included), drawn instanced in one call, far to near. Trails are triangle strips
// through their points, turned about the line so they face the camera, with each point's
// width and colour; a trail's material colour tints it (white leaves it as it is).
//
// Like SceneRenderer it keeps its lists and buffers between frames and allocates nothing once
// they have grown to the largest frame seen.

#include "engine/desktop/ShaderProgram.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Desktop {

struct EffectStats {
    int drawCalls = 0;
    int sprites = 0;
    int ribbons = 0;
    int64_t triangles = 0;
};

class EffectRenderer {
public:
    explicit EffectRenderer(const Gl& gl);
    ~EffectRenderer();
    EffectRenderer(const EffectRenderer&) = delete;
    EffectRenderer& operator=(const EffectRenderer&) = delete;

    /// False, with the reason, when the shaders do not build on this driver.
    bool Init(std::string& error);
    /// Draws the sprites and ribbons of `list` as `camera` sees them, into the bound
    /// framebuffer and viewport. Leaves blending off and depth writes on.
    void Draw(const Camera& camera, const DrawList& list, EffectStats& stats);

private:
    struct SpriteInstance {
        float position[3];
        float size;
        float color[4];
    };
    struct RibbonVertex {
        float position[3];
        float color[4];
    };
    void DrawRibbons(const Camera& camera, const DrawList& list, EffectStats& stats);
    void DrawSprites(const Camera& camera, const DrawList& list, EffectStats& stats);
    /// Makes `buffer` hold at least `bytes` (growing to `capacityBytes`) and fills it.
    void Upload(GLuint buffer, size_t& capacity, size_t capacityBytes, size_t bytes,
                const void* data);

    const Gl& m_gl;
    ShaderProgram m_spriteShader;
    ShaderProgram m_ribbonShader;
    GLuint m_spriteVao = 0, m_spriteCorners = 0, m_spriteBuffer = 0;
    GLuint m_ribbonVao = 0, m_ribbonBuffer = 0;
    size_t m_spriteCapacity = 0, m_ribbonCapacity = 0; // bytes on the GPU

    std::vector<uint32_t> m_spriteOrder;
    std::vector<float> m_spriteDepth;
    std::vector<SpriteInstance> m_sprites;
    std::vector<RibbonVertex> m_ribbonVertices;
};

} // namespace Engine::Desktop
