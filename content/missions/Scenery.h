#pragma once
// Scenery from primitives for the ride scenes. Solid pieces carry colliders, so a horse goes
// round a tree or a rock and stops at a fence. Positions are ground points (see RideTerrain).

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>

namespace Engine {
class Mesh;
}

namespace Content::Missions {

/// A part with a mesh and a colour under `parent`.
Engine::SceneObject& Shape(Engine::SceneObject& parent, const std::string& name,
                           const std::shared_ptr<const Engine::Mesh>& mesh, Engine::Color color,
                           Engine::Vector3 position, Engine::Vector3 scale,
                           Engine::Vector3 euler = {});

void Tree(Engine::SceneObject& parent, Engine::Vector3 ground, float size, bool pine);
void Rock(Engine::SceneObject& parent, Engine::Vector3 ground, float size);
void Bush(Engine::SceneObject& parent, Engine::Vector3 ground, float size);
/// A post-and-rail fence between two ground points, solid along its length.
void Fence(Engine::SceneObject& parent, Engine::Vector3 from, Engine::Vector3 to);
void House(Engine::SceneObject& parent, Engine::Vector3 ground, float yaw, Engine::Color walls);
/// A stone tower with a flag (the hill's landmark).
void Tower(Engine::SceneObject& parent, Engine::Vector3 ground);
/// A lantern on a post that glows in the night.
void Lantern(Engine::SceneObject& parent, Engine::Vector3 ground);
/// Water over a river bed: a blue sheet at `level` from x0 to x1, following the river.
void Water(Engine::SceneObject& parent, float x0, float x1, float z, float width, float level);

/// Turns its object about the world's up axis.
class Spinner : public Engine::Component {
public:
    float degreesPerSecond = 90;

protected:
    void Update() override;
};

} // namespace Content::Missions
