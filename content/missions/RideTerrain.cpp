/*
 * Turns a terrain shape into ground. HeightAt is a formula of the point and the shape alone, so it
 * can be asked before or without Build. Build samples it once on a square grid and uses those
 * samples for both the collider and the visible chunks, which keeps them in step. Between samples
 * the ground is flat triangles, so it can differ slightly from the formula.
 */
#include "content/missions/RideTerrain.h"

#include "engine/physics/Colliders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Content::Missions {

namespace {

// Eases from 0 to 1 and is level at both ends, so slopes join without a crease. From 3 to 7, a
// value of 5 gives 0.5. The two bounds must differ.
float SmoothStep(float from, float to, float v) {
    const float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

constexpr int k_ChunkCells = 20;

} // namespace

int TerrainLayer() {
    int layer = Engine::LayerMask::NameToLayer(k_TerrainLayer);
    // Only the first call has to claim layer 8; later ones find the name.
    if (layer < 0) {
        layer = 8;
        Engine::LayerMask::SetLayerName(layer, k_TerrainLayer);
    }
    return layer;
}

float RideTerrain::RiverCentreAt(float x) const {
    // The centre swings up to 6 to either side of riverZ, and the seed shifts where the bends
    // fall.
    return m_shape.riverZ + 6 * std::sin(x * 0.035f + static_cast<float>(m_shape.seed));
}

float RideTerrain::HeightAt(float x, float z) const {
    const TerrainShape& s = m_shape;
    const float k = static_cast<float>(s.seed);
    float h = s.rolling * (std::sin(x * 0.043f + k) * std::cos(z * 0.051f + 2 * k) +
                           0.45f * std::sin(x * 0.097f + z * 0.083f + 3 * k));
    for (const Hill& hill : s.hills) {
        const float d = std::hypot(x - hill.x, z - hill.z) / hill.radius;
        // A cosine bell: a hill of height 4 adds 4 at its centre, 2 at half its radius and 0 at
        // the rim. Overlapping hills add up.
        if (d < 1)
            h += hill.height * 0.5f * (1 + std::cos(d * 3.14159265f));
    }
    if (s.riverWidth > 0) {
        const float off = std::fabs(z - RiverCentreAt(x));
        float depth = s.riverDepth;
        // Within 3 of a ford only 15 percent of the depth remains, so a river 2 deep is 0.3 there;
        // from 7 on it is full again.
        for (float ford : s.fords)
            depth *= 0.15f + 0.85f * SmoothStep(3, 7, std::fabs(x - ford));
        // The bed is level across the width and the banks rise over 3 more: a width of 8 ends at 7
        // from the centre.
        h -= depth * (1 - SmoothStep(s.riverWidth * 0.5f, s.riverWidth * 0.5f + 3, off));
    }
    // Taking the larger coordinate makes the rim follow a square, like the grid.
    const float edge = std::max(std::fabs(x), std::fabs(z));
    h += s.rimHeight * SmoothStep(s.rimStart, s.rimStart + 14, edge);
    return h;
}

Engine::SceneObject& RideTerrain::Build() const {
    const TerrainShape& s = m_shape;
    // One more sample than cells: size 240 with cells of 2 gives 121.
    const int n = static_cast<int>(std::round(s.size / s.cell)) + 1;
    const float half = s.size * 0.5f;

    auto field = std::make_shared<Engine::HeightfieldData>();
    field->samplesX = n;
    field->samplesZ = n;
    field->cellSizeX = s.cell;
    field->cellSizeZ = s.cell;
    field->heights.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            field->heights[static_cast<size_t>(z * n + x)] = HeightAt(
                -half + static_cast<float>(x) * s.cell, -half + static_cast<float>(z) * s.cell);

    Engine::SceneObject& terrain = Engine::CreateObject("Terrain");
    terrain.layer = TerrainLayer();
    // Grid and meshes count from 0, so this shift centres them on the origin, matching the points
    // sampled above.
    terrain.transform().SetPosition({-half, 0, -half});
    terrain.AddComponent<Engine::TerrainCollider>().SetHeightfield(field);

    // Chunks, each a mesh of its own, in two close greens so the ground reads as fields.
    const int cells = n - 1;
    for (int cz = 0; cz < cells; cz += k_ChunkCells)
        for (int cx = 0; cx < cells; cx += k_ChunkCells) {
            const int w = std::min(k_ChunkCells, cells - cx);
            const int d = std::min(k_ChunkCells, cells - cz);
            std::vector<Engine::Vector3> vertices;
            std::vector<uint32_t> indices;
            // The inclusive bounds repeat the border samples in neighbouring chunks, which leaves
            // no gaps between them.
            for (int z = 0; z <= d; ++z)
                for (int x = 0; x <= w; ++x) {
                    const int gx = cx + x, gz = cz + z;
                    vertices.push_back({static_cast<float>(gx) * s.cell,
                                        field->heights[static_cast<size_t>(gz * n + gx)],
                                        static_cast<float>(gz) * s.cell});
                }
            const auto at = [w](int x, int z) { return static_cast<uint32_t>(z * (w + 1) + x); };
            for (int z = 0; z < d; ++z)
                for (int x = 0; x < w; ++x) {
                    // Both triangles of a cell wind the same way, with their faces up.
                    indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
                    indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
                }
            const std::string name = "Chunk" + std::to_string(cx) + "_" + std::to_string(cz);
            Engine::SceneObject& chunk = terrain.CreateChild(name);
            chunk.layer = terrain.layer;
            // A checkerboard: chunk (20, 0) gives 1 and is darker, (20, 20) gives 2 and is not.
            const bool alternate = ((cx + cz) / k_ChunkCells) % 2 == 1;
            const float f = alternate ? 0.93f : 1.0f;
            const Engine::Color green{s.grass.r * f, s.grass.g * f, s.grass.b * f, 1};
            chunk.AddComponent<Engine::MeshRenderer>(
                Engine::Mesh::FromArrays(name, std::move(vertices), std::move(indices)),
                std::make_shared<Engine::Material>("Grass", green));
        }
    return terrain;
}

} // namespace Content::Missions
