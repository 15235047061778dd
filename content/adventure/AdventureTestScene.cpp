/*
 * Lays out a small training yard from primitive shapes and registers it by name along with the
 * other adventure scenes. BuildAdventureTest runs the builders in order: the dummy comes before
 * the mortar and the HUD because both take its Damageable, the one for a target and the other for
 * the hearts. The staff has no such link; it relies on the enemy layer mask and on standing beside
 * the dummy. The visitor is a separate walking figure that can enter the old man's talk zone.
 */
#include "adventure/AdventureLayers.h"
#include "adventure/GrenadierGrenade.h"
#include "adventure/dialogue/DialogueTrigger.h"
#include "content/adventure/AdventureResources.h"
#include "content/adventure/AdventureScenes.h"
#include "content/adventure/Props.h"
#include "content/style/MenuStyle.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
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
const Color k_Straw{0.86f, 0.74f, 0.42f, 1};
const Color k_Wood{0.45f, 0.31f, 0.18f, 1};
const Color k_Iron{0.22f, 0.24f, 0.27f, 1};

// The floor box has its centre at -0.5 and a height of 1, so its top lies at y = 0, level with the
// plane. The fence loop takes eight values of i, from -14 to 14, and sets four posts for each, 32
// in all; the sides stand at 14.5, so no two posts share a corner.
void BuildGround() {
    SceneObject& ground = Engine::CreateObject("Ground");
    ground.layer = Adventure::Layers::k_Environment;
    ground.transform().SetLocalScale({4, 1, 4});
    ground.AddComponent<Engine::MeshRenderer>(Mesh::Plane(),
                                              std::make_shared<Engine::Material>("Grass", k_Grass));
    auto& floor = ground.AddComponent<Engine::BoxCollider>();
    floor.SetSize({10, 1, 10});
    floor.SetCenter({0, -0.5f, 0});
    // A fence of posts around the yard, so its edge shows.
    for (int i = -14; i <= 14; i += 4)
        for (Vector3 at : {Vector3{float(i), 0.6f, 14.5f}, Vector3{float(i), 0.6f, -14.5f},
                           Vector3{14.5f, 0.6f, float(i)}, Vector3{-14.5f, 0.6f, float(i)}})
            Shape(Engine::CreateObject("FencePost"), "Post", Mesh::Cylinder(), at,
                  {0.25f, 0.6f, 0.25f}, k_Wood);
    SceneObject& sun = Engine::CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Engine::Light>();
}

// The capsule is 2.4 tall and centred at 1.2, so it stands on the ground at y = 0. The Damageable
// is returned so that the mortar and the hearts can refer to this dummy.
Adventure::Damageable& BuildDummy() {
    SceneObject& dummy = Engine::CreateObject("TargetDummy");
    dummy.layer = Adventure::Layers::k_Enemy;
    dummy.transform().SetPosition({0, 0, 4});
    Shape(dummy, "Post", Mesh::Cylinder(), {0, 0.6f, 0}, {0.18f, 0.6f, 0.18f}, k_Wood);
    Shape(dummy, "Body", Mesh::Capsule(), {0, 1.3f, 0}, {0.8f, 0.5f, 0.8f}, k_Straw);
    Shape(dummy, "Arms", Mesh::Cylinder(), {0, 1.5f, 0}, {0.18f, 0.8f, 0.18f}, k_Wood)
        .transform()
        .SetLocalEulerAngles({0, 0, 90});
    Shape(dummy, "Head", Mesh::Sphere(), {0, 2.2f, 0}, {0.55f, 0.55f, 0.55f}, k_Straw);
    auto& capsule = dummy.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(0.45f);
    capsule.SetHeight(2.4f);
    capsule.SetCenter({0, 1.2f, 0});
    auto& damageable = dummy.AddComponent<Adventure::Damageable>();
    damageable.maxHitPoints = 5;
    damageable.invulnerabiltyTime = 0.5f;
    dummy.AddComponent<HitFlash>().damageable = damageable;
    dummy.AddComponent<Revive>().damageable = damageable;
    return damageable;
}

// Adds a child that holds a single clip; the child and its sound bank share `name`. The clip
// pointer is taken by value and moved into the bank.
Adventure::RandomAudioPlayer& Sound(SceneObject& parent, const char* name,
                                    Engine::AudioClipPtr clip) {
    SceneObject& o = parent.CreateChild(name);
    auto& player = o.AddComponent<Adventure::RandomAudioPlayer>();
    player.defaultBank = {name, {std::move(clip)}};
    return player;
}

// The stand, staff and tip are children of the pivot, which is 1.7 to the side of the dummy, so
// turning the pivot carries the staff, its tip and the attack points round together.
void BuildStaffSwing() {
    SceneObject& pivot = Engine::CreateObject("StaffSwing");
    pivot.transform().SetPosition({-1.7f, 1.3f, 4});
    Shape(pivot, "Stand", Mesh::Cylinder(), {0, -0.65f, 0}, {0.3f, 0.65f, 0.3f}, k_Iron);
    SceneObject& staff = Shape(pivot, "Staff", Mesh::Cylinder(), {1.1f, 0, 0}, {0.09f, 1.1f, 0.09f},
                               {0.55f, 0.36f, 0.60f, 1});
    staff.transform().SetLocalEulerAngles({0, 0, 90});
    // The attack points hang from this tip, whose scale is 0.22, so their offsets are divided by
    // 0.22 to come out at true length: -1.4 becomes about -6.36 locally and lands 1.4 short of the
    // tip, 0.8 from the pivot. The three points therefore sit at 0.8, 1.5 and 2.2 along the staff.
    // If the tip's scale changes, that divisor must change too.
    SceneObject& tip = Shape(pivot, "Tip", Mesh::Sphere(), {2.2f, 0, 0}, {0.22f, 0.22f, 0.22f},
                             {0.55f, 0.85f, 1.0f, 1});
    auto& swing = pivot.AddComponent<TrainingSwing>();
    auto& weapon = pivot.AddComponent<Adventure::MeleeWeapon>();
    weapon.targetLayers = 1u << Adventure::Layers::k_Enemy;
    weapon.hitParticleTemplate = SparkTemplate();
    // Measured from the tip (in the tip's scaled space), so the sparks fly where it strikes.
    for (float x : {-1.4f, -0.7f, 0.0f})
        weapon.attackPoints.push_back({0.25f, {x / 0.22f, 0, 0}, Engine::Ref<SceneObject>(tip)});
    weapon.SetOwner(pivot);
    weapon.attackAudio = Sound(pivot, "SwingSound", Sounds::Swing());
    weapon.hitAudio = Sound(pivot, "HitSound", Sounds::Thud());
    swing.weapon = weapon;
}

void BuildMortar(Adventure::Damageable& dummy) {
    SceneObject& mortar = Engine::CreateObject("Mortar");
    mortar.transform().SetPosition({5, 0, 9});
    Shape(mortar, "Base", Mesh::Cylinder(), {0, 0.35f, 0}, {1.1f, 0.35f, 1.1f}, k_Iron);
    Shape(mortar, "Barrel", Mesh::Cylinder(), {0, 0.9f, 0}, {0.5f, 0.4f, 0.5f}, k_Iron);
    auto& weapon = mortar.AddComponent<Adventure::RangeWeapon>();
    weapon.muzzleOffset = {0, 1.5f, 0};
    Engine::TemplateRef boom = Burst("GrenadeBlast", {1, 0.55f, 0.15f, 1}, 40, 5);
    // `boom` is captured by value since the builder can outlive this function. Each shell built
    // from the template gets its own body, collider and two sound children.
    weapon.projectile = Engine::MakeTemplate("Grenade", [boom](SceneObject& root) {
        Shape(root, "Shell", Mesh::Sphere(), {}, {0.4f, 0.4f, 0.4f}, {0.20f, 0.34f, 0.16f, 1});
        root.AddComponent<Engine::Rigidbody>();
        root.AddComponent<Engine::SphereCollider>().SetRadius(0.15f);
        auto& g = root.AddComponent<Adventure::GrenadierGrenade>();
        g.shotType = Adventure::ShotType::HIGHEST_SHOT;
        g.projectileSpeed = 9;
        g.explosionTimer = 2;
        g.explosionRadius = 2;
        // The mask holds just the enemy layer's bit, so it takes in the dummy and leaves out the
        // visitor, who is on the player layer.
        g.damageMask = 1u << Adventure::Layers::k_Enemy;
        g.explosionVFX = boom;
        g.vfxOnGround = true;
        g.explosionPlayer = Sound(root, "BoomSound", Sounds::Boom());
        g.bouncePlayer = Sound(root, "BounceSound", Sounds::Bounce());
    });
    auto& thrower = mortar.AddComponent<TimedThrower>();
    thrower.weapon = weapon;
    thrower.target = Engine::Ref<SceneObject>(dummy.sceneObject());
    thrower.period = 4;
}

// The figure and the talk zone are separate objects at the same spot. The trigger box covers x
// from -7.5 to -4.5 and z from 1.5 to 4.5; the visitor starts at (-4, -2), outside it, and so has
// to walk in.
void BuildNpcAndVisitor() {
    SceneObject& npc = Engine::CreateObject("OldTom");
    npc.transform().SetPosition({-6, 0, 3});
    Shape(npc, "Coat", Mesh::Capsule(), {0, 1, 0}, {0.8f, 0.55f, 0.8f}, {0.45f, 0.30f, 0.55f, 1});
    Shape(npc, "Head", Mesh::Sphere(), {0, 1.85f, 0}, {0.5f, 0.5f, 0.5f}, {0.95f, 0.80f, 0.65f, 1});
    Shape(npc, "Hat", Mesh::Cone(), {0, 2.3f, 0}, {0.7f, 0.5f, 0.7f}, {0.25f, 0.2f, 0.35f, 1});

    SceneObject& zone = Engine::CreateObject("TalkZone");
    zone.transform().SetPosition({-6, 0, 3});
    Shape(zone, "Ring", Mesh::Cylinder(), {0, 0.02f, 0}, {2.6f, 0.02f, 2.6f},
          {0.80f, 0.72f, 0.40f, 1});
    auto& box = zone.AddComponent<Engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({3, 2, 3});
    box.SetCenter({0, 1, 0});
    auto& trigger = zone.AddComponent<DialogueTrigger>();
    trigger.dialogue = {"Old Tom",
                        "",
                        {"Welcome to the training yard, traveller.",
                         "Mind the mortar: its shells burst a moment after they land.",
                         "The dummy mends itself. Hit it as often as you like!"}};

    SceneObject& visitor = Engine::CreateObject("Visitor");
    visitor.tag = "Player";
    visitor.layer = Adventure::Layers::k_Player;
    // The body shape is centred on the object's origin. At 1.01 up, a body 1.8 tall has its lowest
    // point at 0.11, a little above the ground, so it does not start inside the floor.
    visitor.transform().SetPosition({-4, 1.01f, -2});
    auto& body = visitor.AddComponent<Engine::CharacterController>();
    body.SetRadius(0.4f);
    body.SetHeight(1.8f);
    visitor.AddComponent<Walker>();
    Shape(visitor, "Body", Mesh::Capsule(), {0, 0, 0}, {0.8f, 0.9f, 0.8f},
          {0.25f, 0.45f, 0.85f, 1});
    Shape(visitor, "Nose", Mesh::Box(), {0, 0.5f, 0.4f}, {0.2f, 0.15f, 0.2f},
          {0.95f, 0.80f, 0.65f, 1});
}

void BuildCameraAndHud(Adventure::Damageable& dummy) {
    SceneObject& o = Engine::CreateObject("MainCamera");
    o.tag = "MainCamera";
    o.transform().SetPosition({-1, 7.5f, -7.5f});
    o.transform().LookAt({-1, 0.5f, 3});
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.58f, 0.78f, 0.95f, 1};
    camera.fieldOfView = 55;

    SceneObject& hud = ScreenCanvas("AdventureHud", 0);
    TextBox(hud, "DummyLabel", "Training dummy", {0, 1}, {400, 40}, {24, -20}, 26, Colors::White,
            true)
        .alignment = Engine::UI::TextAnchor::MiddleLeft;
    BuildHearts(hud, "DummyHearts", dummy, {0, 1});
    TextBox(hud, "Hint", "WASD or arrows: walk to Old Tom    F: fade out and in", {0.5f, 1},
            {900, 40}, {0, -20}, 22, Colors::White);
    Engine::CreateObject("Fades").AddComponent<FadeControls>();
}

void BuildAdventureTest() {
    Adventure::Layers::Register();
    BuildGround();
    Adventure::Damageable& dummy = BuildDummy();
    BuildStaffSwing();
    BuildMortar(dummy);
    BuildNpcAndVisitor();
    BuildDialogueBox();
    BuildCameraAndHud(dummy);
}

} // namespace

// RegisterResources is called along with the scenes so that the fader's template is registered
// whichever scene is opened.
void RegisterAdventureScenes() {
    RegisterResources();
    Engine::SceneRegistry::Register("AdventureTest", BuildAdventureTest);
    RegisterHeroineScene();
    RegisterEnemiesScene();
    RegisterAdventureZones();
}

} // namespace Content::AdventureKit
