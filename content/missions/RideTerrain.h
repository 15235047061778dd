#pragma once
// The ground of a ride scene: a heightfield on the layer "Terrain" with gentle hills where the
// rides go, a rim of steep hills all round that no horse climbs, and an optional river bed.
// Drawn as a grid of chunks (each culled on its own), collided as one heightfield.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace Content::Missions {

inline constexpr const char* k_TerrainLayer = "Terrain";

struct Hill {
    float x, z, radius, height;
};

struct TerrainShape {
    float size = 240;     // metres on each side, centred on the origin
    float cell = 2;       // metres between samples
    float rolling = 1.5f; // height of the everywhere-hills
    float rimStart = 100; // distance from the centre (along x or z) where the rim begins
    float rimHeight = 22;
    std::vector<Hill> hills;
    /// A river along z = riverZ (+ a wave), `riverWidth` wide; none when the width is 0.
    float riverZ = 0;
    float riverWidth = 0;
    float riverDepth = 1.6f;
    /// Where the river is shallow enough to ride through (x positions).
    std::vector<float> fords;
    Engine::Color grass{0.40f, 0.66f, 0.30f, 1};
    int seed = 1;
};

class RideTerrain {
public:
    explicit RideTerrain(TerrainShape shape) : m_shape(std::move(shape)) {}
    const TerrainShape& shape() const { return m_shape; }
    /// Height of the ground at a point (the heightfield's own formula, not a ray).
    float HeightAt(float x, float z) const;
    /// The river's centre line at x (when there is a river).
    float RiverCentreAt(float x) const;
    /// The ground point below (x, z).
    Engine::Vector3 Ground(float x, float z) const { return {x, HeightAt(x, z), z}; }

    /// Builds "Terrain": the collider and the chunk meshes.
    Engine::SceneObject& Build() const;

private:
    TerrainShape m_shape;
};

/// Names the terrain layer once (layer 8 unless the name is known already); its index.
int TerrainLayer();

} // namespace Content::Missions
