#pragma once
// What one camera sees in one frame, for the backend to submit: meshes, particle sprites and
// trail ribbons. The pointers are valid until the next frame step (they point at live
// components, meshes and materials); never keep them longer.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Mesh;
class Material;
class MeshRenderer;
class TrailRenderer;
class ParticleSystem;

struct DrawCommand {
    const MeshRenderer* renderer = nullptr;
    /// The mesh to draw: the renderer's own, or its distant one (MeshRenderer::MeshAt).
    const Mesh* mesh = nullptr;
    /// Null when the renderer has no material (draw it plain, in `color`).
    const Material* material = nullptr;
    Matrix4x4 localToWorld;
    /// The material's main colour, or white.
    Color color;
    /// Distance of the bounds' centre along the camera's forward axis (for sorting).
    float depth = 0;
};

/// One particle, drawn as a square facing the camera.
struct SpriteCommand {
    const ParticleSystem* system = nullptr;
    Vector3 position;
    float size = 1;
    Color color;
};

/// A ribbon point with the width and colour it has at its age.
struct RibbonPoint {
    Vector3 position;
    float width = 1;
    Color color;
};

/// One trail: `pointCount` points of DrawList::ribbonPoints from `firstPoint`, oldest first.
struct RibbonCommand {
    const TrailRenderer* trail = nullptr;
    const Material* material = nullptr;
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
};

struct DrawList {
    std::vector<DrawCommand> meshes;
    std::vector<SpriteCommand> sprites;
    std::vector<RibbonCommand> ribbons;
    std::vector<RibbonPoint> ribbonPoints;

    /// Empties the lists but keeps their memory, so a list reused every frame stops allocating.
    void Clear() {
        meshes.clear();
        sprites.clear();
        ribbons.clear();
        ribbonPoints.clear();
    }
};

} // namespace Engine
