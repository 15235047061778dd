/*
 * Turns a draw list's ribbons and sprites into vertex data on the CPU each frame, uploads it and
 * draws it with two small shaders. Init must succeed before Draw, since it builds the programs and
 * records the vertex layouts. Draw sets the blending state, draws ribbons and then sprites, and
 * restores blending and depth writes. The scratch vectors and the GPU buffers grow together,
 * because Upload sizes a buffer from its vector's capacity. The GL context has to be current for
 * all of this, including destruction.
 */
#include "engine/desktop/EffectRenderer.h"

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstddef>

namespace Engine::Desktop {

namespace {

// These locations must match the layout qualifiers in the shader sources below.
constexpr GLuint k_SpriteCentre = 0; // xyz and size
constexpr GLuint k_SpriteColor = 1;
constexpr GLuint k_RibbonPosition = 0;
constexpr GLuint k_RibbonColor = 1;

// The quad's corners come from the index (0..3), so sprites need no corner vertices.
const char* k_SpriteVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentre;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0 - 1.0;
    vec3 world = aCentre.xyz + (uRight * corner.x + uUp * corner.y) * (0.5 * aCentre.w);
    vCorner = corner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A disc, full colour to half its radius, fading out to its rim.
const char* k_SpriteFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.5, 1.0, length(vCorner)));
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// Positions arrive in world space, already widened into a strip by DrawRibbons, so only the camera
// transform is left to apply.
const char* k_RibbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* k_RibbonFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The vertex shader maps indices 0 to 3 to (-1,-1), (1,-1), (-1,1) and (1,1). The two triangles
// share the diagonal between corners 1 and 2.
constexpr GLuint k_QuadIndices[6] = {0, 1, 2, 2, 1, 3};

void SetBlended(const Gl& gl) {
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_FALSE);
    // A strip's winding depends on which way its line runs across the screen, so culling would
    // make some trails vanish.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Matrix4x4 ViewProjection(const Camera& camera) {
    return camera.projectionMatrix() * camera.worldToCameraMatrix();
}

} // namespace

EffectRenderer::EffectRenderer(const Gl& gl) : m_gl(gl), m_spriteShader(gl), m_ribbonShader(gl) {}

EffectRenderer::~EffectRenderer() {
    // A name is still zero if Init never ran or stopped at the shaders, and is then skipped.
    for (GLuint* vao : {&m_spriteVao, &m_ribbonVao})
        if (*vao)
            m_gl.DeleteVertexArrays(1, vao);
    for (GLuint* buffer : {&m_spriteCorners, &m_spriteBuffer, &m_ribbonBuffer})
        if (*buffer)
            m_gl.DeleteBuffers(1, buffer);
}

bool EffectRenderer::Init(std::string& error) {
    // Both programs are built before any GL names are generated, so a failure leaves no arrays or
    // buffers behind.
    if (!m_spriteShader.Build(k_SpriteVertex, k_SpriteFragment, {}, error) ||
        !m_ribbonShader.Build(k_RibbonVertex, k_RibbonFragment, {}, error))
        return false;

    // The layouts are set once: growing a buffer keeps its name, so the arrays stay valid.
    m_gl.GenVertexArrays(1, &m_spriteVao);
    m_gl.GenBuffers(1, &m_spriteCorners);
    m_gl.GenBuffers(1, &m_spriteBuffer);
    m_gl.BindVertexArray(m_spriteVao);
    // The element buffer binding is stored in the bound vertex array, so this must come after
    // binding the sprite array. DrawSprites then gets its indices by binding the array alone.
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_spriteCorners);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof k_QuadIndices, k_QuadIndices, GL_STATIC_DRAW);
    // Each attribute pointer captures the array buffer bound at the time of the call, so this bind
    // has to precede them.
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_spriteBuffer);
    m_gl.EnableVertexAttribArray(k_SpriteCentre);
    // Four floats starting at a three-float position also take in the size that follows it in
    // SpriteInstance, which the shader reads as aCentre.w. Reordering those fields would break
    // this.
    m_gl.VertexAttribPointer(k_SpriteCentre, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                             reinterpret_cast<const void*>(offsetof(SpriteInstance, position)));
    // A divisor of 1 advances the attribute once per instance, so all four corners of a sprite
    // read the same record.
    m_gl.VertexAttribDivisor(k_SpriteCentre, 1);
    m_gl.EnableVertexAttribArray(k_SpriteColor);
    m_gl.VertexAttribPointer(k_SpriteColor, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                             reinterpret_cast<const void*>(offsetof(SpriteInstance, color)));
    m_gl.VertexAttribDivisor(k_SpriteColor, 1);

    m_gl.GenVertexArrays(1, &m_ribbonVao);
    m_gl.GenBuffers(1, &m_ribbonBuffer);
    m_gl.BindVertexArray(m_ribbonVao);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_ribbonBuffer);
    m_gl.EnableVertexAttribArray(k_RibbonPosition);
    m_gl.VertexAttribPointer(k_RibbonPosition, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                             reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
    m_gl.EnableVertexAttribArray(k_RibbonColor);
    m_gl.VertexAttribPointer(k_RibbonColor, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                             reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
    m_gl.BindVertexArray(0);
    return true;
}

void EffectRenderer::Draw(const Camera& camera, const DrawList& list, EffectStats& stats) {
    if (list.sprites.empty() && list.ribbons.empty())
        return;
    SetBlended(m_gl);
    // Ribbons go first, so sprites blend over them whatever their relative depth; only sprites are
    // sorted, and only among themselves.
    DrawRibbons(camera, list, stats);
    DrawSprites(camera, list, stats);
    m_gl.Disable(GL_BLEND);
    m_gl.DepthMask(GL_TRUE);
    m_gl.BindVertexArray(0);
}

void EffectRenderer::Upload(GLuint buffer, size_t& capacity, size_t capacityBytes, size_t bytes,
                            const void* data) {
    m_gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    // `capacityBytes` must be at least `bytes`, which holds because callers pass a vector's
    // capacity and size. Five 32-byte sprites in a vector with room for eight need 160 bytes but
    // allocate 256, so up to eight fit later without a new allocation.
    if (bytes > capacity) {
        capacity = capacityBytes;
        m_gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    m_gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void EffectRenderer::DrawRibbons(const Camera& camera, const DrawList& list, EffectStats& stats) {
    if (list.ribbons.empty())
        return;
    const Transform& view = camera.transform();
    const Vector3 eye = view.position(), forward = view.forward(), up = view.up();

    m_ribbonVertices.clear();
    for (const RibbonCommand& ribbon : list.ribbons) {
        const Color tint = ribbon.material ? ribbon.material->color() : Color::white();
        // Ribbons share one point array, each owning a run of it, so firstPoint + pointCount must
        // stay within ribbonPoints.
        const RibbonPoint* points = list.ribbonPoints.data() + ribbon.firstPoint;
        const uint32_t n = ribbon.pointCount;
        Vector3 side = up; // kept from the last point where the line is not end-on to the eye
        for (uint32_t i = 0; i < n; ++i) {
            const RibbonPoint& p = points[i];
            // The direction runs between the neighbours on both sides, which smooths corners; the
            // ends use their single neighbour. With 4 points, i = 0 takes points 1 - 0, i = 2
            // takes 3 - 1 and i = 3 takes 3 - 2. A lone point gives zero and keeps the camera's up
            // as its side.
            const Vector3 along =
                points[std::min(i + 1, n - 1)].position - points[i == 0 ? 0 : i - 1].position;
            // Orthographic view rays are parallel, so one direction serves every point; in
            // perspective it differs from point to point.
            const Vector3 toEye = camera.orthographic ? -forward : eye - p.position;
            const Vector3 across = Vector3::Cross(along, toEye);
            // The cross product shrinks to nothing when the line points at the eye or neighbouring
            // points coincide. Normalising it then would give a meaningless side.
            if (across.sqrMagnitude() > 1e-12f)
                side = across.normalized();
            const Vector3 half = side * (0.5f * p.width);
            const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                          p.color.a * tint.a};
            // The two edges are always pushed in the same order, which is what lets the strip
            // zigzag between them. This gives exactly two vertices per point, as the draw loop
            // below assumes.
            for (const Vector3& v : {p.position - half, p.position + half})
                m_ribbonVertices.push_back({{v.x, v.y, v.z}, {c.r, c.g, c.b, c.a}});
        }
    }
    Upload(m_ribbonBuffer, m_ribbonCapacity, m_ribbonVertices.capacity() * sizeof(RibbonVertex),
           m_ribbonVertices.size() * sizeof(RibbonVertex), m_ribbonVertices.data());

    const Matrix4x4 viewProjection = ViewProjection(camera);
    m_gl.UseProgram(m_ribbonShader.id());
    m_gl.UniformMatrix4fv(m_ribbonShader.Uniform("uViewProjection"), 1, GL_FALSE,
                          &viewProjection.m[0][0]);
    m_gl.BindVertexArray(m_ribbonVao);
    GLint first = 0;
    // Must walk the ribbons in the order they were built, since `first` is a running total: a
    // 3-point ribbon uses 6 vertices and makes 4 triangles, so the next starts at 6.
    for (const RibbonCommand& ribbon : list.ribbons) {
        const GLsizei count = GLsizei(ribbon.pointCount * 2);
        m_gl.DrawArrays(GL_TRIANGLE_STRIP, first, count);
        first += count;
        ++stats.drawCalls;
        ++stats.ribbons;
        // An empty ribbon would give 0 - 2, so the count is held at zero.
        stats.triangles += std::max(count - 2, 0);
    }
}

void EffectRenderer::DrawSprites(const Camera& camera, const DrawList& list, EffectStats& stats) {
    if (list.sprites.empty())
        return;
    const Transform& view = camera.transform();
    const Vector3 eye = view.position(), forward = view.forward();
    const Vector3 right = view.right(), up = view.up();

    // Far to near, so nearer particles blend over farther ones.
    m_spriteDepth.clear();
    m_spriteOrder.clear();
    for (uint32_t i = 0; i < list.sprites.size(); ++i) {
        // Depth is measured along the view direction, not as distance from the eye, so sprites in
        // one plane facing the camera count as equally far.
        m_spriteDepth.push_back(Vector3::Dot(list.sprites[i].position - eye, forward));
        m_spriteOrder.push_back(i);
    }
    // Indices are sorted instead of the sprites, as the list is const. The order of equal depths
    // is unspecified.
    std::sort(m_spriteOrder.begin(), m_spriteOrder.end(),
              [&](uint32_t a, uint32_t b) { return m_spriteDepth[a] > m_spriteDepth[b]; });
    m_sprites.clear();
    for (uint32_t i : m_spriteOrder) {
        const SpriteCommand& s = list.sprites[i];
        m_sprites.push_back({{s.position.x, s.position.y, s.position.z},
                             s.size,
                             {s.color.r, s.color.g, s.color.b, s.color.a}});
    }
    Upload(m_spriteBuffer, m_spriteCapacity, m_sprites.capacity() * sizeof(SpriteInstance),
           m_sprites.size() * sizeof(SpriteInstance), m_sprites.data());

    const Matrix4x4 viewProjection = ViewProjection(camera);
    m_gl.UseProgram(m_spriteShader.id());
    m_gl.UniformMatrix4fv(m_spriteShader.Uniform("uViewProjection"), 1, GL_FALSE,
                          &viewProjection.m[0][0]);
    // Every sprite uses the camera's own axes, so all quads lie parallel to the view plane instead
    // of each turning towards the eye.
    m_gl.Uniform3f(m_spriteShader.Uniform("uRight"), right.x, right.y, right.z);
    m_gl.Uniform3f(m_spriteShader.Uniform("uUp"), up.x, up.y, up.z);
    m_gl.BindVertexArray(m_spriteVao);
    const GLsizei count = GLsizei(m_sprites.size());
    // The null pointer is an offset of zero into the element buffer held by the vertex array. In
    // an indexed draw gl_VertexID is the index value, which is how the shader finds its corner.
    m_gl.DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.sprites += count;
    stats.triangles += int64_t(count) * 2;
}

} // namespace Engine::Desktop
