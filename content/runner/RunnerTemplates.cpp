#include "content/runner/RunnerTemplates.h"

#include "content/runner/RoadBend.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "runner/Character.h"
#include "runner/CoinController.h"
#include "runner/ObstacleContrller.h"
#include "runner/PartOfRoadManager.h"
#include "runner/PlaneController.h"
#include "runner/PlayerController.h"
#include "runner/RotatePlayer.h"
#include "runner/SetShaderForPartRoad.h"

#include <string>

namespace Content::Runner {

using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr float k_PartLength = 10;
constexpr float k_Wall = 0.2f;

SceneObject& Look(SceneObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  std::shared_ptr<Engine::Material> material, Vector3 position, Vector3 scale) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

std::shared_ptr<Engine::Material> Paint(const char* name, Color color) {
    return std::make_shared<Engine::Material>(name, color);
}

// A wall of the tunnel that bends with the road.
Engine::Ref<SceneObject> Wall(SceneObject& walls, const char* name, Vector3 size,
                              const std::shared_ptr<Engine::Material>& material) {
    SceneObject& wall = Look(walls, name, Mesh::Box(), material, {}, size);
    wall.AddComponent<::Runner::SetShaderForPartRoad>();
    return Engine::Ref<SceneObject>(wall);
}

// The solid body of an obstacle (tag "Enemy") with its look as a bending child, and a thin
// trigger slab just behind it, wider than the tunnel, that counts the obstacle as passed.
SceneObject& Solid(SceneObject& o, Vector3 size) {
    o.tag = "Enemy";
    o.layer = k_ObstacleLayer;
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
    return o;
}

void PassSlab(SceneObject& root, Vector3 size) {
    SceneObject& pass = root.CreateChild("Pass");
    pass.tag = "Enemy";
    pass.transform().SetLocalPosition({0, 0, size.z / 2 + 0.6f});
    auto& slab = pass.AddComponent<Engine::BoxCollider>();
    slab.SetSize({2.5f * k_TunnelWidth, 2.5f * k_TunnelWidth, 0.2f});
    slab.SetTrigger(true);
}

// An obstacle that may turn: the root only holds it in place; the body turns on a child, and
// the slab stays square to the road beside it. A slab turning with the body would change its
// bounds every frame, an update of the physics for nothing (the tunnel lies well inside it
// whichever way it turns).
::Runner::ObstacleContrller& TurningObstacle(SceneObject& root, Vector3 size,
                                             std::shared_ptr<Engine::Material> material) {
    root.tag = "Enemy";
    SceneObject& solid = Solid(root.CreateChild("Solid"), size);
    Look(solid, "Body", Mesh::Box(), std::move(material), {}, size).AddComponent<RoadBend>();
    PassSlab(root, size);
    return solid.AddComponent<::Runner::ObstacleContrller>();
}

} // namespace

std::vector<Engine::TemplateRef> ObstacleTemplates(const TunnelMaterials& materials) {
    auto block = Engine::MakeTemplate("Block", [m = materials.obstacles](SceneObject& o) {
        auto& obstacle = TurningObstacle(o, {1.5f, 1.5f, 1.5f}, m);
        obstacle.randomRotationAtStart = true;
        obstacle.maxRotation = {0, 0, 90};
        obstacle.scaleFrequency = 0.5f;
        obstacle.minScale = {0.8f, 0.8f, 1};
        obstacle.maxScale = {1.3f, 1.3f, 1};
        obstacle.rotationFrequency = 0.5f;
        obstacle.dirRotation = {0, 0, 15};
    });
    // One material per kind, shared by every copy: a recycled part's new item makes none.
    auto bar =
        Engine::MakeTemplate("Bar", [m = Paint("Bar", {0.95f, 0.35f, 0.25f, 1})](SceneObject& o) {
            auto& obstacle = TurningObstacle(o, {3.4f, 0.4f, 0.4f}, m);
            obstacle.randomRotationAtStart = true;
            obstacle.maxRotation = {0, 0, 180};
            obstacle.rotationFrequency = 0.9f;
            obstacle.dirRotation = {0, 0, 20};
        });
    // It stands still on the tunnel's centre line: it moves itself, slab and all.
    auto pillar = Engine::MakeTemplate(
        "Pillar", [m = Paint("Pillar", {0.98f, 0.82f, 0.30f, 1})](SceneObject& o) {
            const Vector3 size{0.9f, k_TunnelHeight, 0.9f};
            Solid(o, size);
            PassSlab(o, size);
            o.AddComponent<::Runner::ObstacleContrller>().isCenter = true;
            Look(o, "Body", Mesh::Cylinder(), m, {}, {size.x, size.y / 2, size.z})
                .AddComponent<RoadBend>();
        });
    return {block, bar, pillar};
}

Engine::TemplateRef CoinTemplate() {
    static const Engine::TemplateRef coin =
        Engine::MakeTemplate("Coin", [gold = Paint("Gold", {1, 0.80f, 0.15f, 1})](SceneObject& o) {
            o.tag = "Gold";
            auto& trigger = o.AddComponent<Engine::SphereCollider>();
            trigger.SetRadius(0.4f);
            trigger.SetTrigger(true);
            // The spin and the bob move a child, not the trigger: a collider that moves every frame
            // costs the physics a broad-phase update, and a long road carries hundreds of coins.
            SceneObject& spinner = o.CreateChild("Spinner");
            spinner.AddComponent<::Runner::CoinController>();
            SceneObject& disc =
                Look(spinner, "Disc", Mesh::Cylinder(), gold, {}, {0.55f, 0.06f, 0.55f});
            disc.transform().SetLocalEulerAngles({90, 0, 0});
            disc.AddComponent<RoadBend>();
        });
    return coin;
}

Engine::TemplateRef RoadPartTemplate(const TunnelMaterials& materials,
                                     std::vector<Engine::TemplateRef> obstacles,
                                     Engine::TemplateRef coin) {
    return Engine::MakeTemplate("partOfRoad", [materials, obstacles, coin](SceneObject& o) {
        auto& part = o.AddComponent<::Runner::PartOfRoadManager>();
        // The plane first: it carries the part's coin or obstacle.
        SceneObject& plane = o.CreateChild("Plane");
        plane.transform().SetLocalPosition({0, -k_TunnelHeight / 2, 0});
        auto& items = plane.AddComponent<::Runner::PlaneController>();
        items.listEnemys = obstacles;
        items.coin = coin;

        SceneObject& walls = o.CreateChild("Walls");
        walls.AddComponent<RoadBend>();
        const float high = k_TunnelHeight + k_Wall, wide = k_TunnelWidth + k_Wall;
        part.left = Wall(walls, "Left", {k_Wall, high, k_PartLength}, materials.walls);
        part.right = Wall(walls, "Right", {k_Wall, high, k_PartLength}, materials.walls);
        part.top = Wall(walls, "Top", {wide, k_Wall, k_PartLength}, materials.ceiling);
        part.bot = Wall(walls, "Bot", {wide, k_Wall, k_PartLength}, materials.floor);
        // A bright frame where the part begins: the speed shows as the frames rush past.
        const float x = k_TunnelWidth / 2 - 0.05f, y = k_TunnelHeight / 2 - 0.05f;
        for (float z : {-k_PartLength / 2, 0.0f}) {
            for (float side : {-x, x})
                Look(walls, "RingSide", Mesh::Box(), materials.rings, {side, 0, z},
                     {0.12f, k_TunnelHeight, 0.25f});
            for (float level : {-y, y})
                Look(walls, "RingFloor", Mesh::Box(), materials.rings, {0, level, z},
                     {k_TunnelWidth, 0.12f, 0.25f});
        }
        // A lane stripe along the floor.
        Look(walls, "Stripe", Mesh::Box(), materials.rings, {0, -y + 0.02f, 0},
             {0.08f, 0.04f, k_PartLength * 0.6f});
    });
}

const std::vector<CharacterLook>& CharacterLooks() {
    static const std::vector<CharacterLook> looks = {
        {"Comet", {0.30f, 0.80f, 1.00f, 1}, 0},
        {"Ember", {1.00f, 0.45f, 0.25f, 1}, 50},
        {"Clover", {0.45f, 0.95f, 0.45f, 1}, 100},
        {"Plum", {0.75f, 0.45f, 1.00f, 1}, 150},
    };
    return looks;
}

std::vector<Engine::TemplateRef> CharacterTemplates() {
    static const std::vector<Engine::TemplateRef> templates = [] {
        std::vector<Engine::TemplateRef> out;
        int sequence = 0;
        for (const CharacterLook& look : CharacterLooks()) {
            out.push_back(Engine::MakeTemplate("Player", [look, sequence](SceneObject& o) {
                auto& character = o.AddComponent<::Runner::Character>();
                character.characterSequenceNumber = sequence;
                character.characterName = look.name;
                character.price = look.price;
                character.isFree = look.price == 0;
                character.charColor = look.color;
                auto& body = o.AddComponent<Engine::Rigidbody>();
                body.SetUseGravity(false);
                o.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
                o.AddComponent<::Runner::PlayerController>();
                o.AddComponent<::Runner::RotatePlayer>();
                // The first two children are repainted white every running frame (the body's
                // bounds size the player); the character's colour shows on the wings and trails.
                Look(o, "Body", Mesh::Sphere(), Paint("PlayerBody", Color::white()), {},
                     {0.55f, 0.4f, 0.8f});
                Look(o, "Nose", Mesh::Sphere(), Paint("PlayerNose", Color::white()),
                     {0, 0.08f, 0.3f}, {0.25f, 0.2f, 0.3f});
                Look(o, "Wings", Mesh::Box(), Paint("PlayerWings", look.color), {0, 0, -0.1f},
                     {1.1f, 0.06f, 0.35f});
                for (float x : {-0.55f, 0.55f}) {
                    SceneObject& tip = o.CreateChild("Trail");
                    tip.transform().SetLocalPosition({x, 0, -0.15f});
                    auto& trail = tip.AddComponent<Engine::TrailRenderer>();
                    trail.time = 0.35f;
                    trail.startWidth = 0.12f;
                    trail.endWidth = 0;
                }
            }));
            ++sequence;
        }
        return out;
    }();
    return templates;
}

} // namespace Content::Runner
