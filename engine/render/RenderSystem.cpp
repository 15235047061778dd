/*
 * Turns the registered cameras, renderers, particle systems and trails into a draw list for one
 * camera at a time. FrameAnimate advances a single clock that stamps new trail points, and
 * CollectVisible reads the same clock to age them, so a list built after it shows the current
 * frame. Meshes and trails are rejected by layer, then view volume, then cull distance. The
 * commands hold raw pointers to components and materials, so a list must not outlive them.
 */
#include "engine/render/RenderSystem.h"

#include "engine/platform/Device.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RenderSystem& RenderSystem::Of(const Component& component) {
    World* world = component.sceneObject().world();
    return (world ? *world : World::current()).GetSystem<RenderSystem>();
}

void RenderSystem::SetScreenSize(int width, int height) {
    // Small sizes are only logged here; the clamp below handles each side alone, so 0x720 becomes
    // 1x720.
    if (width < 1 || height < 1)
        Log::Warning("[RENDER] Screen size " + std::to_string(width) + "x" +
                     std::to_string(height) + " is too small; using at least 1x1");
    Screen::SetResolution(std::max(1, width), std::max(1, height));
}

int RenderSystem::screenWidth() const {
    return Screen::width();
}
int RenderSystem::screenHeight() const {
    return Screen::height();
}

Camera* RenderSystem::mainCamera() const {
    if (Camera* tagged = m_cameras.FindFirst([](Camera& c) { return c.CompareTag("MainCamera"); }))
        return tagged;
    // Without a tagged camera the first one in the list serves, so the result can depend on
    // enabling order.
    return m_cameras.FindFirst([](Camera&) { return true; });
}

void RenderSystem::GetAllCameras(std::vector<Camera*>& out) const {
    out.clear();
    m_cameras.ForEach([&](Camera& c) { out.push_back(&c); });
    // Insertion sort: cameras are few, it keeps equal depths in registration order, and
    // unlike std::stable_sort it needs no buffer, so a frame allocates nothing here.
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* camera = out[i];
        size_t j = i;
        // The strict comparison keeps ties in order: with depths 2, 0, 2 the 0 moves ahead of the
        // first 2, and the last 2 stays put.
        for (; j > 0 && out[j - 1]->depth > camera->depth; --j)
            out[j] = out[j - 1];
        out[j] = camera;
    }
}

Light* RenderSystem::mainLight() const {
    return m_lights.FindFirst([](Light&) { return true; });
}

void RenderSystem::FrameAnimate(float dt) {
    // The clock moves before Record runs, so points recorded this frame are born at the new time
    // and start at age 0.
    m_clock += double(dt);
    m_particleSystems.ForEach([&](ParticleSystem& ps) { ps.Simulate(dt); });
    m_trails.ForEach([&](TrailRenderer& t) { t.Record(m_clock); });
}

namespace {

/// From the point to the nearest point of the box (0 inside it).
float DistanceToBox(Vector3 point, const Bounds& box) {
    // Per axis, the gap beyond the box face: point 10, centre 2 and extent 3 give 5. Inside the
    // slab the value is negative and becomes 0.
    const float dx = std::max(std::fabs(point.x - box.center.x) - box.extents.x, 0.0f);
    const float dy = std::max(std::fabs(point.y - box.center.y) - box.extents.y, 0.0f);
    const float dz = std::max(std::fabs(point.z - box.center.z) - box.extents.z, 0.0f);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool BeyondCullDistance(const Renderer& renderer, float distance) {
    return renderer.cullDistance > 0 && distance > renderer.cullDistance;
}

} // namespace

void RenderSystem::CollectMeshes(const Camera& camera, const Frustum& frustum,
                                 std::vector<DrawCommand>& out) const {
    out.clear();
    Vector3 eye = camera.transform().position();
    Vector3 forward = camera.transform().forward();
    m_meshRenderers.ForEach([&](MeshRenderer& r) {
        const Mesh* mesh = r.mesh().get();
        if (!mesh || !camera.RendersLayer(r.sceneObject().layer))
            return;
        Matrix4x4 placement = r.transform().localToWorldMatrix();
        // The box comes from the base mesh, because MeshAt can pick the mesh to draw only once the
        // distance to this box is known.
        Bounds box = Bounds::Transformed(mesh->bounds(), placement);
        if (!frustum.Intersects(box))
            return;
        const float distance = DistanceToBox(eye, box);
        if (BeyondCullDistance(r, distance))
            return;
        // The last value is depth along the view direction to the box centre, not the cull
        // distance above; it can be negative when a large box reaches into view from behind the
        // eye.
        out.push_back({&r, r.MeshAt(distance).get(), r.sharedMaterial().get(), placement,
                       r.drawColor(), Vector3::Dot(box.center - eye, forward)});
    });
}

void RenderSystem::CollectVisible(const Camera& camera, std::vector<DrawCommand>& out) const {
    CollectMeshes(camera, camera.frustum(), out);
}

void RenderSystem::CollectVisible(const Camera& camera, DrawList& out) const {
    out.Clear();
    Frustum frustum = camera.frustum();
    CollectMeshes(camera, frustum, out.meshes);
    m_particleSystems.ForEach([&](ParticleSystem& ps) {
        // The system is tested as a whole: once its bounds touch the view, all its particles
        // become sprites, and no cull distance applies.
        if (ps.particleCount() == 0 || !camera.RendersLayer(ps.sceneObject().layer) ||
            !frustum.Intersects(ps.bounds()))
            return;
        for (const Particle& p : ps.particles())
            out.sprites.push_back({&ps, p.position, p.size, p.color});
    });
    const Vector3 eye = camera.transform().position();
    m_trails.ForEach([&](TrailRenderer& t) {
        if (t.positionCount() < 2 || !camera.RendersLayer(t.sceneObject().layer))
            return;
        const Bounds box = t.bounds();
        if (!frustum.Intersects(box) || BeyondCullDistance(t, DistanceToBox(eye, box)))
            return;
        // The ribbon stores its start index and point count in the shared array, so this must run
        // before its points are appended. Trails of 3 and 5 points get (0, 3) and (3, 5).
        RibbonCommand ribbon{&t, t.sharedMaterial().get(), uint32_t(out.ribbonPoints.size()),
                             uint32_t(t.positionCount())};
        for (const TrailPoint& p : t.points()) {
            float age = t.AgeFraction(p.birthTime, m_clock);
            out.ribbonPoints.push_back({p.position, t.WidthAt(age), t.ColorAt(age)});
        }
        out.ribbons.push_back(ribbon);
    });
}

} // namespace Engine
