#include "content/openworld/SceneryDetail.h"

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <vector>

namespace Content::OpenWorld {

namespace {

// A thing of radius r, d away, is 720 * r / (d * tan 30°) ≈ 1250 r / d pixels tall in a
// 720-pixel view: at 100 r it is about twelve pixels, and goes.
constexpr float k_CullPerMetre = 100;
// Past 12 r a round shape is under a hundred pixels tall: ten segments draw it as well.
constexpr float k_CoarsePerMetre = 12;
constexpr int k_CoarseSegments = 10;
// Pieces of one thing (a tree, a villager, a fence panel) go together, at the distance the
// whole would go: a thing this size or smaller counts as one.
constexpr float k_GroupRadius = 8;
constexpr float k_FogStart = 60;
constexpr float k_FogEnd = 190;

std::shared_ptr<const Engine::Mesh> CoarseFor(const Engine::Mesh* mesh) {
    using Engine::Mesh;
    if (mesh == Mesh::Sphere().get())
        return Mesh::Sphere(k_CoarseSegments);
    if (mesh == Mesh::Cylinder().get())
        return Mesh::Cylinder(k_CoarseSegments);
    if (mesh == Mesh::Cone().get())
        return Mesh::Cone(k_CoarseSegments);
    if (mesh == Mesh::Capsule().get())
        return Mesh::Capsule(k_CoarseSegments);
    return nullptr;
}

} // namespace

void SetDetail(Engine::MeshRenderer& renderer, float groupRadius) {
    if (!renderer.mesh())
        return;
    const float radius = renderer.bounds().extents.magnitude();
    renderer.cullDistance = k_CullPerMetre * std::max(radius, groupRadius);
    if (auto coarse = CoarseFor(renderer.mesh().get()))
        renderer.SetDistantMesh(std::move(coarse), k_CoarsePerMetre * radius);
}

void SetSceneryDetail(Engine::SceneObject& root) {
    std::vector<Engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    if (renderers.empty())
        return;
    Engine::Bounds all = renderers.front()->bounds();
    for (const Engine::MeshRenderer* r : renderers)
        all.Encapsulate(r->bounds());
    const float radius = all.extents.magnitude();
    if (radius > k_GroupRadius && root.transform().childCount() > 0) {
        if (Engine::MeshRenderer* own = root.GetComponent<Engine::MeshRenderer>())
            SetDetail(*own, 0);
        for (int i = 0; i < root.transform().childCount(); ++i)
            SetSceneryDetail(root.transform().GetChild(i).sceneObject());
        return;
    }
    for (Engine::MeshRenderer* r : renderers)
        SetDetail(*r, radius);
}

void SetViewDistance(Engine::Camera& camera) {
    Engine::RenderSettings& look = Engine::RenderSettings::current();
    look.fogStartDistance = k_FogStart;
    look.fogEndDistance = k_FogEnd;
    camera.farClipPlane = k_FogEnd;
}

} // namespace Content::OpenWorld
