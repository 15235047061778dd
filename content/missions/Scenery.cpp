/*
 * Builds scenery out of primitive meshes. Most pieces start with an anchor object at a ground
 * point and hang their parts under it through Shape, so offsets inside a piece are measured from
 * its foot and turn with it. Solid pieces carry one simple collider on the anchor instead of one
 * for each part, while bushes, lanterns and water get none. Spinner is separate: it turns whatever
 * object it sits on, frame by frame.
 */
#include "content/missions/Scenery.h"

#include "engine/physics/Colliders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Content::Missions {

using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;

namespace {
const Color k_Bark{0.42f, 0.28f, 0.16f, 1};
const Color k_Leaves{0.22f, 0.52f, 0.22f, 1};
const Color k_Pine{0.12f, 0.38f, 0.22f, 1};
const Color k_Stone{0.55f, 0.55f, 0.56f, 1};
const Color k_Wood{0.55f, 0.38f, 0.22f, 1};
const Color k_Roof{0.70f, 0.25f, 0.18f, 1};
const Color k_Water{0.22f, 0.50f, 0.85f, 1};

// The ground point becomes a local position, so it matches the terrain only under a parent that
// stands at the origin without turn or scale.
SceneObject& Anchor(SceneObject& parent, const std::string& name, Vector3 ground, float yaw = 0) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(ground);
    o.transform().SetLocalEulerAngles({0, yaw, 0});
    return o;
}
} // namespace

SceneObject& Shape(SceneObject& parent, const std::string& name,
                   const std::shared_ptr<const Mesh>& mesh, Color color, Vector3 position,
                   Vector3 scale, Vector3 euler) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    // Each part gets a material of its own, so recolouring one part leaves the others alone.
    o.AddComponent<Engine::MeshRenderer>(mesh, std::make_shared<Engine::Material>(name, color));
    return o;
}

void Tree(SceneObject& parent, Vector3 ground, float size, bool pine) {
    SceneObject& tree = Anchor(parent, "Tree", ground);
    Shape(tree, "Trunk", Mesh::Cylinder(), k_Bark, {0, 1.2f * size, 0},
          {0.4f * size, 1.2f * size, 0.4f * size});
    if (pine) {
        for (int k = 0; k < 3; ++k) {
            // Each cone is narrower and higher than the last: at size 1 the widths are 2.6, 2.0
            // and 1.4, at heights 2.6, 3.9 and 5.2.
            const float s = size * (2.6f - 0.6f * static_cast<float>(k));
            Shape(tree, "Crown", Mesh::Cone(), k_Pine,
                  {0, size * (2.6f + 1.3f * static_cast<float>(k)), 0}, {s, 2.2f * size, s});
        }
    } else {
        Shape(tree, "Crown", Mesh::Sphere(), k_Leaves, {0, 3.3f * size, 0},
              {3.0f * size, 2.6f * size, 3.0f * size});
        Shape(tree, "Crown", Mesh::Sphere(), k_Leaves, {0.6f * size, 4.1f * size, 0.3f * size},
              {2.0f * size, 1.8f * size, 2.0f * size});
    }
    // Only a slim column round the trunk is solid; the much wider crown does not block.
    auto& trunk = tree.AddComponent<Engine::CapsuleCollider>();
    trunk.SetRadius(0.35f * size);
    trunk.SetHeight(3 * size);
    trunk.SetCenter({0, 1.5f * size, 0});
}

void Rock(SceneObject& parent, Vector3 ground, float size) {
    // The yaw comes from the size, so rocks of different sizes face different ways without another
    // random number: size 1 gives 47 degrees, size 1.2 gives 56.4.
    SceneObject& rock = Anchor(parent, "Rock", ground, size * 47);
    Shape(rock, "Stone", Mesh::Sphere(), k_Stone, {0, 0.3f * size, 0},
          {1.6f * size, 1.1f * size, 1.3f * size}, {8, 0, 12});
    auto& body = rock.AddComponent<Engine::SphereCollider>();
    body.SetRadius(0.65f * size);
    body.SetCenter({0, 0.3f * size, 0});
}

void Bush(SceneObject& parent, Vector3 ground, float size) {
    SceneObject& bush = Anchor(parent, "Bush", ground);
    Shape(bush, "Leaves", Mesh::Sphere(), Color{0.20f, 0.47f, 0.20f, 1}, {0, 0.4f * size, 0},
          {1.5f * size, 0.9f * size, 1.3f * size});
}

void Fence(SceneObject& parent, Vector3 from, Vector3 to) {
    const Vector3 along = to - from;
    // Length is measured on the flat and the rise stays in along.y. The yaw points the anchor's z
    // axis at `to`, so all parts are laid out along local z. From (0, 0, 0) to (12, 1, 0) the
    // length is 12, the yaw 90, and five posts stand 3 apart, each 0.25 higher than the one
    // before.
    const float length = std::sqrt(along.x * along.x + along.z * along.z);
    const float yaw = std::atan2(along.x, along.z) * 57.2957795f;
    SceneObject& fence = Anchor(parent, "Fence", from, yaw);
    // At least two posts, which also keeps the division by posts - 1 below from dividing by zero
    // on a short fence.
    const int posts = std::max(2, static_cast<int>(length / 3) + 1);
    for (int k = 0; k < posts; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(posts - 1);
        const float dy = along.y * t;
        Shape(fence, "Post", Mesh::Box(), k_Wood, {0, dy + 0.7f, t * length}, {0.18f, 1.4f, 0.18f});
    }
    // Negated because a positive turn about x dips the far end, while a positive rise must lift
    // it.
    const float slope = -std::atan2(along.y, length) * 57.2957795f;
    for (float h : {0.6f, 1.15f})
        Shape(fence, "Rail", Mesh::Box(), k_Wood, {0, along.y * 0.5f + h, length * 0.5f},
              {0.08f, 0.12f, length}, {slope, 0, 0});
    auto& body = fence.AddComponent<Engine::BoxCollider>();
    // The box stays upright on a slope, so it grows by the rise to cover both ends. It reaches
    // from 0.3 below the lower end to 2.7 above the higher one: a rise of 1 gives height 4 and
    // centre 1.7, from -0.3 to 3.7.
    body.SetSize({0.4f, 3.0f + std::fabs(along.y), length});
    body.SetCenter({0, along.y * 0.5f + 1.2f, length * 0.5f});
}

void House(SceneObject& parent, Vector3 ground, float yaw, Color walls) {
    SceneObject& house = Anchor(parent, "House", ground, yaw);
    Shape(house, "Walls", Mesh::Box(), walls, {0, 1.6f, 0}, {6, 3.2f, 5});
    // The two slabs tilt opposite ways and meet over the middle. Half of 3.4 at 38 degrees spans
    // about 1.34, more than the 1.15 offset, so they cross at the ridge and leave no gap.
    Shape(house, "Roof", Mesh::Box(), k_Roof, {0, 3.6f, -1.15f}, {6.4f, 0.25f, 3.4f}, {-38, 0, 0});
    Shape(house, "Roof", Mesh::Box(), k_Roof, {0, 3.6f, 1.15f}, {6.4f, 0.25f, 3.4f}, {38, 0, 0});
    // The wall's face is at 2.5 and the door spans 2.49 to 2.55, so it stands slightly proud and
    // the two faces do not flicker in one plane.
    Shape(house, "Door", Mesh::Box(), k_Wood, {0, 0.9f, 2.52f}, {1.1f, 1.8f, 0.06f});
    for (float x : {-1.9f, 1.9f})
        Shape(house, "Window", Mesh::Box(), Color{0.55f, 0.75f, 0.95f, 1}, {x, 1.9f, 2.52f},
              {0.9f, 0.8f, 0.06f});
    auto& body = house.AddComponent<Engine::BoxCollider>();
    body.SetSize({6, 4, 5});
    body.SetCenter({0, 2, 0});
}

void Tower(SceneObject& parent, Vector3 ground) {
    SceneObject& tower = Anchor(parent, "Tower", ground);
    Shape(tower, "Walls", Mesh::Cylinder(), k_Stone, {0, 4, 0}, {3, 4, 3});
    for (int k = 0; k < 6; ++k) {
        // The factor is 60 degrees in radians, so six merlons close the ring evenly.
        const float a = static_cast<float>(k) * 1.0471976f;
        Shape(tower, "Merlon", Mesh::Box(), k_Stone, {1.3f * std::sin(a), 8.4f, 1.3f * std::cos(a)},
              {0.6f, 0.8f, 0.6f});
    }
    Shape(tower, "Pole", Mesh::Cylinder(), k_Wood, {0, 10, 0}, {0.1f, 2, 0.1f});
    Shape(tower, "Flag", Mesh::Box(), Color{0.9f, 0.2f, 0.25f, 1}, {0.6f, 11.3f, 0},
          {1.2f, 0.7f, 0.05f});
    auto& body = tower.AddComponent<Engine::CapsuleCollider>();
    body.SetRadius(1.5f);
    body.SetHeight(8);
    body.SetCenter({0, 4, 0});
}

void Lantern(SceneObject& parent, Vector3 ground) {
    SceneObject& lantern = Anchor(parent, "Lantern", ground);
    Shape(lantern, "Post", Mesh::Cylinder(), k_Wood, {0, 1.1f, 0}, {0.12f, 1.1f, 0.12f});
    Shape(lantern, "Glass", Mesh::Box(), Color{1.0f, 0.86f, 0.45f, 1}, {0, 2.35f, 0},
          {0.35f, 0.45f, 0.35f});
    Shape(lantern, "Cap", Mesh::Cone(), Color{0.2f, 0.2f, 0.22f, 1}, {0, 2.7f, 0},
          {0.5f, 0.3f, 0.5f});
}

void Water(SceneObject& parent, float x0, float x1, float z, float width, float level) {
    SceneObject& water = parent.CreateChild("Water");
    // The sheet is one straight rectangle at a single z, so where a river winds, the width must
    // also cover its swing.
    water.transform().SetLocalPosition({(x0 + x1) * 0.5f, level, z});
    // The division by 10 allows for a plane mesh ten units wide: x from -50 to 50 and width 12
    // give scales 10 and 1.2.
    water.transform().SetLocalScale({(x1 - x0) / 10, 1, width / 10});
    water.AddComponent<Engine::MeshRenderer>(Mesh::Plane(),
                                             std::make_shared<Engine::Material>("Water", k_Water));
}

void Spinner::Update() {
    Engine::Transform& t = transform();
    // The new turn is multiplied on the left, which keeps the axis the world's up even for a
    // tilted object. Scaling by the frame time keeps the speed even: 90 degrees per second over
    // 0.02 s is 1.8 degrees.
    t.SetRotation(
        Engine::Quaternion::AngleAxis(degreesPerSecond * Engine::Time::deltaTime(), Vector3::up()) *
        t.rotation());
}

} // namespace Content::Missions
