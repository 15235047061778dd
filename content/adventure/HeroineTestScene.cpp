/*
 * Builds a playable test course for the heroine entirely in code, with ground, a pit, checkpoints,
 * spikes and training dummies. RegisterHeroineScene only files the builder under a scene name;
 * BuildAdventureHeroine does the work. It registers the layers before any object is put on one,
 * lays out the course and props, and then makes the HUD canvas, which the heroine and the hint
 * both need.
 */
#include "adventure/AdventureLayers.h"
#include "adventure/ContactDamager.h"
#include "adventure/player/Checkpoint.h"
#include "content/adventure/AdventureResources.h"
#include "content/adventure/AdventureScenes.h"
#include "content/adventure/Heroine.h"
#include "content/adventure/Props.h"
#include "content/style/MenuStyle.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

namespace Content::AdventureKit {

using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;
using namespace Content::Menu;

namespace {

const Color k_Grass{0.38f, 0.60f, 0.30f, 1};
const Color k_Stone{0.58f, 0.58f, 0.62f, 1};
const Color k_Wood{0.52f, 0.36f, 0.22f, 1};
const Color k_Straw{0.86f, 0.74f, 0.42f, 1};

// A solid block of the level, drawn in a named material (the footsteps go by it).
SceneObject& Block(const char* name, Vector3 centre, Vector3 size, const char* material,
                   Color color, Vector3 euler = {}) {
    SceneObject& o = Engine::CreateObject(name);
    o.layer = Adventure::Layers::k_Environment;
    o.transform().SetPosition(centre);
    o.transform().SetEulerAngles(euler);
    // The size goes to the collider and the drawn child alike while the object stays unscaled, so
    // what is seen and what is solid match.
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
    Shape(o, material, Mesh::Box(), {}, size, color);
    return o;
}

void Trigger(SceneObject& o, Vector3 size, Vector3 centre = {}) {
    auto& box = o.AddComponent<Engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    box.SetCenter(centre);
}

void BuildCourse() {
    // The tops of both grounds lie at y 0. The near one ends at z 14 and the far one starts at z
    // 18, which leaves a 4 m pit.
    Block("NearGround", {0, -0.5f, 4}, {16, 1, 20}, "Grass", k_Grass);
    Block("FarGround", {0, -0.5f, 26}, {16, 1, 16}, "Grass", k_Grass);
    Block("Ledge", {-5, 0.35f, 6}, {4, 0.7f, 4}, "Wood", k_Wood);
    // Tilted 12 degrees over 7 m, its upper face climbs from about ground level to about 1.4 m,
    // the top of the Terrace that starts at z 7.5.
    Block("Ramp", {5, 0.55f, 4}, {3, 0.3f, 7}, "Stone", k_Stone, {-12, 0, 0});
    Block("Terrace", {5, 0.7f, 10}, {3, 1.4f, 5}, "Stone", k_Stone);
    Block("WestWall", {-8.5f, 1.5f, 14}, {1, 3, 40}, "Stone", k_Stone);
    Block("EastWall", {8.5f, 1.5f, 14}, {1, 3, 40}, "Stone", k_Stone);
    Block("SouthWall", {0, 1.5f, -6.5f}, {18, 3, 1}, "Stone", k_Stone);
    Block("NorthWall", {0, 1.5f, 34.5f}, {18, 3, 1}, "Stone", k_Stone);

    // Under the whole course: falling anywhere off it ends in the death volume.
    SceneObject& abyss = Engine::CreateObject("DeathVolume");
    abyss.transform().SetPosition({0, -6, 14});
    Trigger(abyss, {80, 2, 80});
    abyss.AddComponent<Adventure::DeathVolume>();
    // Drawn only, with no collider: a falling body passes through it and reaches the death volume,
    // which spans y -7 to -5.
    Shape(Engine::CreateObject("PitFloor"), "Water", Mesh::Box(), {0, -3, 16}, {16, 0.2f, 4},
          {0.16f, 0.30f, 0.55f, 1});

    SceneObject& sun = Engine::CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Engine::Light>();
}

void BuildCheckpoints() {
    SceneObject& group = Engine::CreateObject("Checkpoints");
    group.AddComponent<Adventure::CheckpointGroup>();
    struct Spot {
        const char* name;
        Vector3 at;
    };
    for (const Spot& s : {Spot{"SpawnCheckpoint", {0, 0, 0}}, Spot{"FarCheckpoint", {0, 0, 20}}}) {
        SceneObject& c = group.CreateChild(s.name);
        c.transform().SetPosition(s.at);
        // Raised by 1 so that the box stands on the floor, from y 0 to 2. The pole at x 1.7 is
        // just outside its half width of 1.5.
        Trigger(c, {3, 2, 2}, {0, 1, 0});
        c.AddComponent<Adventure::Checkpoint>();
        Shape(c, "Banner", Mesh::Cylinder(), {1.7f, 1, 0}, {0.1f, 1, 0.1f}, k_Wood);
        Shape(c, "Flag", Mesh::Box(), {1.95f, 1.7f, 0}, {0.5f, 0.35f, 0.04f},
              {0.95f, 0.75f, 0.2f, 1});
    }
}

void BuildSpikes() {
    SceneObject& spikes = Engine::CreateObject("Spikes");
    spikes.transform().SetPosition({-4, 0, 11});
    Trigger(spikes, {3, 0.6f, 1.5f}, {0, 0.3f, 0});
    auto& damager = spikes.AddComponent<Adventure::ContactDamager>();
    damager.amount = 1;
    // The field is a bit mask while k_Player is a layer number, hence the shift.
    damager.damagedLayers = 1u << Adventure::Layers::k_Player;
    // The limit is 1.21 so that rounding in the repeated 0.6 steps can't drop the fifth column at
    // 1.2. Five columns by two rows give ten cones.
    for (float x = -1.2f; x <= 1.21f; x += 0.6f)
        for (float z : {-0.4f, 0.4f})
            Shape(spikes, "Spike", Mesh::Cone(), {x, 0.25f, z}, {0.35f, 0.5f, 0.35f},
                  {0.45f, 0.45f, 0.5f, 1});
}

void BuildDummies() {
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        SceneObject& dummy = Engine::CreateObject("Dummy");
        dummy.layer = Adventure::Layers::k_Enemy;
        dummy.transform().SetPosition({x, 0, 27});
        Shape(dummy, "Post", Mesh::Cylinder(), {0, 0.6f, 0}, {0.18f, 0.6f, 0.18f}, k_Wood);
        Shape(dummy, "Body", Mesh::Capsule(), {0, 1.3f, 0}, {0.8f, 0.5f, 0.8f}, k_Straw);
        Shape(dummy, "Head", Mesh::Sphere(), {0, 2.2f, 0}, {0.55f, 0.55f, 0.55f}, k_Straw);
        auto& capsule = dummy.AddComponent<Engine::CapsuleCollider>();
        capsule.SetRadius(0.45f);
        capsule.SetHeight(2.4f);
        // A height of 2.4 centred at 1.2 puts the capsule's foot on the ground.
        capsule.SetCenter({0, 1.2f, 0});
        auto& d = dummy.AddComponent<Adventure::Damageable>();
        d.maxHitPoints = 3;
        d.invulnerabiltyTime = 0.3f;
        // HitFlash and Revive subscribe to the damageable in their Start, so it must be set before
        // that runs.
        dummy.AddComponent<HitFlash>().damageable = d;
        dummy.AddComponent<Revive>().damageable = d;
    }
}

void BuildAdventureHeroine() {
    Adventure::Layers::Register();
    BuildCourse();
    BuildCheckpoints();
    BuildSpikes();
    BuildDummies();
    SceneObject& hud = ScreenCanvas("AdventureHud", 0);
    // She starts 0.05 above the ground, within the box of SpawnCheckpoint.
    BuildHeroine({0, 0.05f, 0}, 0, hud);
    TextBox(hud, "Hint",
            "WASD / stick: move   Space: jump   Ctrl or click: attack   right drag or J/L: camera",
            {0.5f, 1}, {1100, 36}, {0, -20}, 20, Colors::White);
    Engine::CreateObject("Fades").AddComponent<FadeControls>();
}

} // namespace

void RegisterHeroineScene() {
    Engine::SceneRegistry::Register("AdventureHeroine", BuildAdventureHeroine);
}

} // namespace Content::AdventureKit
