/*
 * Draws the scene once per camera into whatever framebuffer is bound. Init must succeed first, as
 * it builds the shaders and the instance buffer. For each camera, Render sets the viewport, clears
 * or paints the sky, and has the scene fill m_drawList. DrawMeshes sorts those commands and writes
 * one Instance per command into a single buffer, and DrawRuns turns neighbours that share a mesh
 * and a winding into one instanced call. The effects are drawn last, from the same list.
 */
#include "engine/desktop/SceneRenderer.h"

#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace Engine::Desktop {

namespace {

// A matrix attribute takes one location per column. These numbers must match the layout qualifiers
// in k_MeshVertex and stay clear of 0 and 1, which GpuMeshCache uses for position and normal.
constexpr GLuint k_Model = 2; // four columns: 2..5
constexpr GLuint k_Color = 6;
constexpr GLuint k_NormalMatrix = 7; // three columns: 7..9

// Lighting and fog are worked out per vertex: on a software rasteriser the fragment shader is
// the frame's cost, and for these surfaces (diffuse light only, flat or smooth primitives)
// the per-pixel result differs from the interpolated one by less than a colour step. Linear
// fog is affine in the position, so interpolating it is exact inside its ramp. Back faces are
// culled, so every drawn fragment faces the camera and no normal needs flipping.
const char* k_MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;     // colour times intensity; black without a light
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uFogMode;         // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFog;            // density, start, end
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 normal = aNormalMatrix * aNormal;
    vec3 n = dot(normal, normal) > 1e-12 ? normalize(normal) : vec3(0.0, 1.0, 0.0);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 color = aColor.rgb * (uAmbient + uLightColor * diffuse);
    if (uFogMode != 0) {
        float d = max(dot(world.xyz - uCameraPosition, uCameraForward), 0.0);
        float f = uFogMode == 1 ? (uFog.z - d) / max(uFog.z - uFog.y, 1e-4)
                : uFogMode == 2 ? exp(-uFog.x * d)
                                : exp(-(uFog.x * d) * (uFog.x * d));
        color = mix(uFogColor, color, clamp(f, 0.0, 1.0));
    }
    vColor = vec4(color, aColor.a);
    gl_Position = uViewProjection * world;
}
)";

const char* k_MeshFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// One triangle over the whole viewport; the colour follows the height of the view ray.
const char* k_SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* k_SkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float t = smoothstep(-0.1, 0.6, ray.y);
    fragColor = vec4(mix(uBottom, uTop, t), 1.0);
}
)";

// Takes the determinant of the upper 3x3 part, so translation plays no role. A scale of (-1, 1, 1)
// gives -1 and counts as mirrored; (-1, -1, 1) gives +1 and does not. A flattened matrix with
// determinant 0 counts as not mirrored.
bool Mirrored(const Matrix4x4& m) {
    float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
                m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
                m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
    return det < 0;
}

// The first index of `m` is the column, as OpenGL stores matrices, which is why the uniform
// uploads pass GL_FALSE for transpose.
Vector3 Column(const Matrix4x4& m, int c) {
    return {m.m[c][0], m.m[c][1], m.m[c][2]};
}

/// The owning pointer of the mesh the command draws (the renderer's own or its distant one).
const std::shared_ptr<const Mesh>& MeshOf(const DrawCommand& c) {
    // The command carries only a raw pointer, but the cache needs the shared one to track the
    // mesh's owner.
    const auto& distant = c.renderer->distantMesh();
    return distant.get() == c.mesh ? distant : c.renderer->mesh();
}

} // namespace

SceneRenderer::SceneRenderer(const Gl& gl)
    : m_gl(gl), m_meshShader(gl), m_skyShader(gl), m_meshes(gl), m_effects(gl) {}

SceneRenderer::~SceneRenderer() {
    if (m_instanceBuffer)
        m_gl.DeleteBuffers(1, &m_instanceBuffer);
    if (m_emptyVao)
        m_gl.DeleteVertexArrays(1, &m_emptyVao);
}

bool SceneRenderer::Init(std::string& error) {
    // Evaluation stops at the first failure, so `error` describes that one and no buffers are
    // made.
    if (!m_meshShader.Build(k_MeshVertex, k_MeshFragment, {}, error) ||
        !m_skyShader.Build(k_SkyVertex, k_SkyFragment, {}, error) || !m_effects.Init(error))
        return false;
    m_gl.GenBuffers(1, &m_instanceBuffer);
    // The core profile refuses to draw without a vertex array bound, even though the sky shader
    // reads no attributes.
    m_gl.GenVertexArrays(1, &m_emptyVao);
    return true;
}

SceneStats SceneRenderer::Render(RenderSystem& scene, int width, int height) {
    SceneStats stats;
    // Dead meshes are swept on every 600th call, so their GPU copies can linger for that many
    // frames.
    if (++m_frame % 600 == 0)
        m_meshes.DropDeadMeshes();
    m_gl.Viewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so both are reset before the whole target
    // is cleared.
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.DepthMask(GL_TRUE);
    m_gl.ClearColor(0, 0, 0, 1);
    m_gl.ClearDepth(1.0);
    m_gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    scene.GetAllCameras(m_cameras);
    for (const Camera* camera : m_cameras) {
        ViewportRect r = camera->pixelRect();
        GLint x = GLint(std::lround(r.x)), y = GLint(std::lround(r.y));
        // A rectangle that rounds to nothing is still drawn one pixel wide: a width of 0.4 becomes
        // 0, then 1.
        GLsizei w = std::max<GLsizei>(1, GLsizei(std::lround(r.width)));
        GLsizei h = std::max<GLsizei>(1, GLsizei(std::lround(r.height)));
        m_gl.Viewport(x, y, w, h);
        m_gl.Scissor(x, y, w, h);
        // The viewport does not limit glClear. Without the scissor, one camera's clear would wipe
        // the areas of the others.
        m_gl.Enable(GL_SCISSOR_TEST);
        m_gl.DepthMask(GL_TRUE);
        switch (camera->clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour needs no clearing here, since the sky covers every pixel of the rectangle.
            m_gl.Clear(GL_DEPTH_BUFFER_BIT);
            DrawSky(*camera, scene.settings());
            break;
        case CameraClearFlags::SolidColor: {
            Color c = camera->backgroundColor;
            m_gl.ClearColor(c.r, c.g, c.b, 1);
            m_gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            // Colour stays, so this camera draws over what the earlier ones left, without being
            // hidden by their depth.
            m_gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
        }
        scene.CollectVisible(*camera, m_drawList);
        DrawMeshes(*camera, scene, stats);
        EffectStats effects;
        m_effects.Draw(*camera, m_drawList, effects);
        stats.drawCalls += effects.drawCalls;
        stats.particles += effects.sprites;
        stats.trails += effects.ribbons;
        stats.triangles += effects.triangles;
        ++stats.cameras;
    }
    // Leaves plain state for whatever draws next in this context. A scissor left on would clip
    // later clears and blits to the last camera's rectangle.
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.Disable(GL_DEPTH_TEST);
    m_gl.Disable(GL_CULL_FACE);
    m_gl.Disable(GL_BLEND);
    m_gl.DepthMask(GL_TRUE);
    m_gl.BindVertexArray(0);
    m_gl.Viewport(0, 0, width, height);
    return stats;
}

void SceneRenderer::DrawSky(const Camera& camera, const RenderSettings& settings) {
    Matrix4x4 inverse = (camera.projectionMatrix() * camera.worldToCameraMatrix()).inverse();
    // With the depth test off, no depth is written either, so the meshes drawn later cover the
    // sky. Culling must be off too: the triangle is counter-clockwise, and DrawRuns may have left
    // clockwise as the front face.
    m_gl.Disable(GL_DEPTH_TEST);
    m_gl.Disable(GL_CULL_FACE);
    m_gl.Disable(GL_BLEND);
    m_gl.UseProgram(m_skyShader.id());
    m_gl.UniformMatrix4fv(m_skyShader.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                          &inverse.m[0][0]);
    const Color& top = settings.skyboxTopColor;
    const Color& bottom = settings.skyboxBottomColor;
    m_gl.Uniform3f(m_skyShader.Uniform("uTop"), top.r, top.g, top.b);
    m_gl.Uniform3f(m_skyShader.Uniform("uBottom"), bottom.r, bottom.g, bottom.b);
    m_gl.BindVertexArray(m_emptyVao);
    m_gl.DrawArrays(GL_TRIANGLES, 0, 3);
}

void SceneRenderer::DrawMeshes(const Camera& camera, RenderSystem& scene, SceneStats& stats) {
    const std::vector<DrawCommand>& commands = m_drawList.meshes;
    if (commands.empty())
        return;
    // Counted per camera, so a renderer seen by two cameras adds two.
    stats.renderers += int(commands.size());

    m_opaque.clear();
    m_transparent.clear();
    // The lists hold indices into `commands`, which avoids moving the commands themselves. An
    // alpha of 0.998 goes to the blended list and 1 to the opaque one.
    for (uint32_t i = 0; i < commands.size(); ++i)
        (commands[i].color.a < 0.999f ? m_transparent : m_opaque).push_back(i);
    // Sorting by winding and then by mesh address puts equal pairs side by side, which is what
    // lets DrawRuns merge them. The order between meshes does not matter for opaque surfaces, as
    // the depth test settles it.
    auto key = [&](uint32_t i) {
        return std::pair(Mirrored(commands[i].localToWorld), commands[i].mesh);
    };
    std::sort(m_opaque.begin(), m_opaque.end(),
              [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
    // Blending depends on order, so the greatest depth goes first. Runs here form only where
    // neighbours happen to share a mesh.
    std::sort(m_transparent.begin(), m_transparent.end(),
              [&](uint32_t a, uint32_t b) { return commands[a].depth > commands[b].depth; });

    m_instances.clear();
    // Opaque instances come first and transparent ones follow, each in its sorted order. DrawRuns
    // relies on this to turn a position in a list into a position in the buffer.
    for (const std::vector<uint32_t>* list : {&m_opaque, &m_transparent})
        for (uint32_t i : *list) {
            const DrawCommand& c = commands[i];
            Instance& inst = m_instances.emplace_back();
            std::copy(&c.localToWorld.m[0][0], &c.localToWorld.m[0][0] + 16, inst.model);
            // Normals go through the inverse transpose; its cofactor form needs no division
            // (the shader normalises), only the sign of the determinant.
            const Vector3 c0 = Column(c.localToWorld, 0), c1 = Column(c.localToWorld, 1),
                          c2 = Column(c.localToWorld, 2);
            // The cofactor matrix is the inverse transpose times the determinant, so a negative
            // determinant would turn the normals inward. For a scale of (2, 1, 1) the columns come
            // out as (1,0,0), (0,2,0) and (0,0,2), which is twice the inverse transpose (0.5, 1,
            // 1); normalising removes the factor.
            const float sign = Mirrored(c.localToWorld) ? -1.0f : 1.0f;
            const Vector3 n[3] = {Vector3::Cross(c1, c2) * sign, Vector3::Cross(c2, c0) * sign,
                                  Vector3::Cross(c0, c1) * sign};
            for (int k = 0; k < 3; ++k) {
                inst.normal[k * 3 + 0] = n[k].x;
                inst.normal[k * 3 + 1] = n[k].y;
                inst.normal[k * 3 + 2] = n[k].z;
            }
            inst.color[0] = c.color.r;
            inst.color[1] = c.color.g;
            inst.color[2] = c.color.b;
            inst.color[3] = c.color.a;
        }
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const GLsizeiptr bytes = GLsizeiptr(m_instances.size() * sizeof(Instance));
    // Allocates for the vector's capacity rather than its size, so the buffer grows in the same
    // steps as the vector and is not remade for each extra instance. The contents follow through
    // BufferSubData.
    if (m_instances.size() > m_instanceCapacity) {
        m_instanceCapacity = m_instances.capacity();
        m_gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instanceCapacity * sizeof(Instance)), nullptr,
                        GL_STREAM_DRAW);
    }
    m_gl.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_instances.data());

    Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Matrix4x4 cameraToWorld = camera.cameraToWorldMatrix();
    // Column 3 of the camera's matrix is its position, and column 2 is the direction it looks in.
    Vector3 eye = Column(cameraToWorld, 3);
    Vector3 forward = Column(cameraToWorld, 2).normalized();
    const RenderSettings& settings = scene.settings();
    const Light* light = scene.mainLight();

    m_gl.UseProgram(m_meshShader.id());
    m_gl.UniformMatrix4fv(m_meshShader.Uniform("uViewProjection"), 1, GL_FALSE,
                          &viewProjection.m[0][0]);
    Vector3 dir = light ? light->direction().normalized() : Vector3{0, -1, 0};
    // Without a light, the black colour zeroes the diffuse term and only the ambient light
    // remains, whatever the direction.
    Color lc = light ? light->color * light->intensity : Color::black();
    m_gl.Uniform3f(m_meshShader.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
    m_gl.Uniform3f(m_meshShader.Uniform("uLightColor"), lc.r, lc.g, lc.b);
    const Color& ambient = settings.ambientLight;
    m_gl.Uniform3f(m_meshShader.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    m_gl.Uniform3f(m_meshShader.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    m_gl.Uniform3f(m_meshShader.Uniform("uCameraForward"), forward.x, forward.y, forward.z);
    // These numbers must match the uFogMode cases in k_MeshVertex.
    int fogMode = !settings.fog                              ? 0
                  : settings.fogMode == FogMode::Linear      ? 1
                  : settings.fogMode == FogMode::Exponential ? 2
                                                             : 3;
    m_gl.Uniform1i(m_meshShader.Uniform("uFogMode"), fogMode);
    const Color& fog = settings.fogColor;
    m_gl.Uniform3f(m_meshShader.Uniform("uFogColor"), fog.r, fog.g, fog.b);
    // For linear fog from 10 to 50, a vertex at distance 20 gets (50 - 20) / 40 = 0.75, so it
    // keeps three quarters of its own colour.
    m_gl.Uniform3f(m_meshShader.Uniform("uFog"), settings.fogDensity, settings.fogStartDistance,
                   settings.fogEndDistance);

    m_gl.Enable(GL_DEPTH_TEST);
    m_gl.DepthFunc(GL_LEQUAL);
    m_gl.Enable(GL_CULL_FACE);
    m_gl.CullFace(GL_BACK);
    m_gl.Disable(GL_BLEND);
    m_gl.DepthMask(GL_TRUE);
    DrawRuns(m_opaque, 0, stats);
    if (!m_transparent.empty()) {
        m_gl.Enable(GL_BLEND);
        // Alpha uses GL_ONE so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
        // where GL_SRC_ALPHA would give 0.75.
        m_gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                               GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not
        // cut holes in each other.
        m_gl.DepthMask(GL_FALSE);
        DrawRuns(m_transparent, m_opaque.size(), stats);
        m_gl.DepthMask(GL_TRUE);
        m_gl.Disable(GL_BLEND);
    }
}

// `order` must be a list whose instances lie in the buffer in the same order, starting at
// `firstInstance`. With 5 opaque instances, a transparent run starting at 2 reads from instance 7.
void SceneRenderer::DrawRuns(const std::vector<uint32_t>& order, size_t firstInstance,
                             SceneStats& stats) {
    const std::vector<DrawCommand>& commands = m_drawList.meshes;
    for (size_t start = 0; start < order.size();) {
        const DrawCommand& first = commands[order[start]];
        const bool mirrored = Mirrored(first.localToWorld);
        size_t end = start + 1;
        while (end < order.size() && commands[order[end]].mesh == first.mesh &&
               Mirrored(commands[order[end]].localToWorld) == mirrored)
            ++end;
        // Mesh.h: front faces are clockwise; a mirroring placement turns them round.
        m_gl.FrontFace(mirrored ? GL_CCW : GL_CW);
        // Bind must come before SetInstanceLayout, which writes its attribute pointers into the
        // vertex array that is bound.
        const GpuMeshCache::Entry& mesh = m_meshes.Bind(MeshOf(first));
        SetInstanceLayout(firstInstance + start);
        const GLsizei count = GLsizei(end - start);
        m_gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        // Three indices make a triangle: 36 indices drawn 5 times count as 12 * 5 = 60.
        stats.triangles += int64_t(mesh.indexCount / 3) * count;
        start = end;
    }
}

// OpenGL 3.3 has no draw call for indexed instances with a base instance, so the attribute
// pointers are moved to the run's first instance instead. This is repeated for each run, because a
// mesh's vertex array still holds the offsets of its previous one.
void SceneRenderer::SetInstanceLayout(size_t firstInstance) {
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        m_gl.EnableVertexAttribArray(k_Model + column);
        // The pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment. `model` is
        // addressed from `base` with no offset of its own, so it must stay the first member of
        // Instance.
        m_gl.VertexAttribPointer(k_Model + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                 reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        m_gl.VertexAttribDivisor(k_Model + column, 1);
    }
    m_gl.EnableVertexAttribArray(k_Color);
    m_gl.VertexAttribPointer(k_Color, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                             reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    m_gl.VertexAttribDivisor(k_Color, 1);
    for (GLuint column = 0; column < 3; ++column) {
        m_gl.EnableVertexAttribArray(k_NormalMatrix + column);
        m_gl.VertexAttribPointer(k_NormalMatrix + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                 reinterpret_cast<const void*>(base + offsetof(Instance, normal) +
                                                               column * 3 * sizeof(float)));
        m_gl.VertexAttribDivisor(k_NormalMatrix + column, 1);
    }
}

} // namespace Engine::Desktop
