/*
 * Puts together horses and riders from primitive meshes hung on pivots, and wires a rideable horse
 * for play. BuildHorse makes the body, head, tail and switched-off decorations under one scaled
 * model object, then hands the joints to the HorsePose that moves them. BuildRideHorse adds the
 * physics body, stats and controller on the root, calls BuildHorse, and seats a rider on the
 * model. The order in which BuildHorse creates the model's children is a contract: BuildRideHorse
 * finds the decorations by child index.
 */
#include "content/horse/HorseBuilder.h"

#include "data/PreferenceKeys.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "packages/riding/HorseStats.h"
#include "stable/GetHorseItems.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Content::Horse {

using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

const Color k_White{0.97f, 0.96f, 0.93f, 1};
const Color k_Hoof{0.16f, 0.13f, 0.11f, 1};
const Color k_Eye{0.05f, 0.04f, 0.04f, 1};
const Color k_Leather{0.40f, 0.22f, 0.10f, 1};
const Color k_DarkLeather{0.22f, 0.12f, 0.06f, 1};
const Color k_Steel{0.72f, 0.74f, 0.78f, 1};
const Color k_Gold{0.95f, 0.78f, 0.25f, 1};
const Color k_Skin{0.96f, 0.80f, 0.66f, 1};
const Color k_Boot{0.14f, 0.10f, 0.08f, 1};
const Color k_Ribbons[] = {{0.90f, 0.25f, 0.45f, 1},
                           {0.25f, 0.50f, 0.95f, 1},
                           {0.98f, 0.80f, 0.20f, 1},
                           {0.55f, 0.30f, 0.80f, 1}};
const Color k_Blankets[] = {{0.80f, 0.18f, 0.22f, 1},
                            {0.18f, 0.40f, 0.80f, 1},
                            {0.20f, 0.60f, 0.35f, 1},
                            {0.55f, 0.25f, 0.70f, 1}};

// Scales the colour and leaves alpha alone, so a factor below 1 darkens without making the part
// transparent.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The neck's base and the head's joint on it, in the model's space.
const Vector3 k_NeckBase{0, 1.55f, 0.78f};
constexpr float k_NeckLean = 30;            // degrees forward from upright
// Measured along the model's axes and not along the leaning neck. Its length is about 0.81 and its
// angle about 31 degrees forward, which lands it at the top of a neck leaning 30; if the lean
// changes, this offset has to change with it.
const Vector3 k_HeadJoint{0, 0.69f, 0.42f}; // from the neck's base
constexpr float k_HeadTilt = 35;            // degrees nose down
// Matches the seated arm in BuildRider: upper arm and forearm turn 40 + 50 = 90 degrees, so the
// forearm lies level. The hand then ends 0.02 + 0.18 + 0.28 = 0.48 ahead of the rider's origin,
// which itself sits at -0.05, giving 0.43. Change the arm's angles or lengths and the reins no
// longer end in the hands.
const Vector3 k_Hands{0.2f, 2.1f, 0.43f};   // the rider's hands (either side), model space

// A bare joint with no mesh and no scale, so parts hung on it keep their own proportions and turn
// about its origin.
SceneObject& Pivot(SceneObject& parent, const std::string& name, Vector3 position,
                   Vector3 euler = {}) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    return o;
}

// The scale goes on the part itself and would stretch anything parented to it, so further joints
// belong on a Pivot and not on a Part.
SceneObject& Part(SceneObject& parent, const std::string& name,
                  const std::shared_ptr<const Mesh>& mesh, Color color, Vector3 position,
                  Vector3 scale, Vector3 euler = {}) {
    SceneObject& o = Pivot(parent, name, position, euler);
    o.transform().SetLocalScale(scale);
    o.AddComponent<Engine::MeshRenderer>(mesh, std::make_shared<Engine::Material>(name, color));
    return o;
}

// A thin box from `from` to `to` (a strap).
void Strap(SceneObject& parent, const std::string& name, Color color, Vector3 from, Vector3 to,
           float thickness) {
    // The box is centred halfway, stretched along z to the full length, then turned so that z runs
    // from one end to the other. The two ends must differ, since a zero vector gives no direction
    // to look in.
    const Vector3 along = to - from;
    SceneObject& o = Part(parent, name, Mesh::Box(), color, (from + to) * 0.5f,
                          {thickness, thickness, along.magnitude()});
    o.transform().SetLocalRotation(Engine::Quaternion::LookRotation(along));
}

// A decoration: an inactive group the shop switches on when it is bought.
SceneObject& Decoration(SceneObject& model, const std::string& name) {
    SceneObject& group = model.CreateChild(name);
    group.SetActive(false);
    return group;
}

// Where a point of the head's frame lies in the model's space.
Vector3 OnHead(Vector3 local) {
    // The neck pivot itself is not rotated, so only the head's tilt enters here. A bit at (0.13,
    // -0.06, 0.5) on the head comes out near (0.13, 1.90, 1.58) in the model.
    const Engine::Quaternion tilt = Engine::Quaternion::Euler(k_HeadTilt, 0, 0);
    return k_NeckBase + k_HeadJoint + tilt * local;
}

// Points at pivots owned by the scene, in the order of the hips in BuildBody: front pair first,
// then hind pair, negative x before positive in each.
struct Legs {
    std::array<SceneObject*, 4> upper{};
    std::array<SceneObject*, 4> lower{};
};

Legs BuildBody(SceneObject& body, const HorseLook& look) {
    // Girth widens the parts across x only; overall size comes from the scale on the model.
    const float g = look.girth;
    // A capsule stands upright along y, so 90 degrees about x lays it along the horse. The scale
    // applies before the turn: 0.85 is the length and 0.66 the height.
    Part(body, "Barrel", Mesh::Capsule(), look.coat, {0, 1.36f, 0}, {0.62f * g, 0.85f, 0.66f},
         {90, 0, 0});
    Part(body, "Chest", Mesh::Sphere(), look.coat, {0, 1.4f, 0.6f}, {0.64f * g, 0.7f, 0.6f});
    Part(body, "Rump", Mesh::Sphere(), look.coat, {0, 1.44f, -0.6f}, {0.66f * g, 0.68f, 0.62f});
    if (look.spots)
        for (float side : {-1.0f, 1.0f}) {
            // A flattened sphere set into the flank, so that only a shallow patch of it shows
            // through the coat.
            Part(body, "Spot", Mesh::Sphere(), k_White, {side * 0.29f * g, 1.36f, 0.05f},
                 {0.08f, 0.36f, 0.46f});
            Part(body, "Spot", Mesh::Sphere(), k_White, {side * 0.31f * g, 1.48f, -0.55f},
                 {0.08f, 0.3f, 0.32f});
        }
    Legs legs;
    const Vector3 hips[4] = {{-0.18f * g, 1.2f, 0.62f},
                             {0.18f * g, 1.2f, 0.62f},
                             {-0.19f * g, 1.2f, -0.62f},
                             {0.19f * g, 1.2f, -0.62f}};
    for (size_t i = 0; i < 4; ++i) {
        const std::string name = std::string("Leg") + k_LegNames[i];
        // Follows from the order of the hips: 0 and 1 are front legs, 2 and 3 hind legs.
        const bool hind = i >= 2;
        const float thick = hind ? 0.2f : 0.17f;
        SceneObject& upper = Pivot(body, name, hips[i]);
        // Centred half the bone's length below the pivot, 0.29 of 0.58, so the leg swings from its
        // upper end. The chain from hip to hoof adds up to the ground: 1.2 - 0.58 - 0.57 leaves
        // the hoof's centre at 0.05.
        Part(upper, "Upper", Mesh::Cylinder(), look.coat, {0, -0.29f, 0}, {thick, 0.29f, thick});
        SceneObject& lower = Pivot(upper, "Knee", {0, -0.58f, 0});
        // Bit i of socks whitens leg i: a value of 5, binary 0101, gives socks to legs 0 and 2,
        // the front and hind legs on the negative x side.
        const Color shin = (look.socks >> i) & 1 ? k_White : look.coat;
        Part(lower, "Lower", Mesh::Cylinder(), shin, {0, -0.27f, 0}, {0.12f, 0.27f, 0.12f});
        Part(lower, "Hoof", Mesh::Cylinder(), k_Hoof, {0, -0.57f, 0.01f}, {0.16f, 0.05f, 0.17f});
        legs.upper[i] = &upper;
        legs.lower[i] = &lower;
    }
    return legs;
}

SceneObject& BuildHead(SceneObject& head, const HorseLook& look) {
    const float g = look.girth;
    SceneObject& neck = Pivot(head, "NeckPivot", k_NeckBase);
    // The lean sits on this inner frame and not on the neck pivot. The head hangs from the pivot,
    // so it turns with the neck but does not inherit the 30 degrees.
    SceneObject& frame = Pivot(neck, "NeckFrame", {}, {k_NeckLean, 0, 0});
    Part(frame, "Neck", Mesh::Box(), look.coat, {0, 0.38f, 0}, {0.3f * g, 0.85f, 0.42f});
    Part(frame, "Crest", Mesh::Box(), look.mane, {0, 0.42f, -0.21f}, {0.1f, 0.86f, 0.12f});

    SceneObject& skull = Pivot(neck, "HeadPivot", k_HeadJoint, {k_HeadTilt, 0, 0});
    Part(skull, "Skull", Mesh::Box(), look.coat, {0, 0, 0.22f}, {0.28f * g, 0.3f, 0.62f});
    Part(skull, "Muzzle", Mesh::Box(), Shade(look.coat, 0.85f), {0, -0.02f, 0.55f},
         {0.24f * g, 0.26f, 0.24f});
    for (float side : {-1.0f, 1.0f}) {
        Part(skull, "Eye", Mesh::Sphere(), k_Eye, {side * 0.145f * g, 0.06f, 0.12f},
             {0.07f, 0.07f, 0.07f});
        Part(skull, "Nostril", Mesh::Sphere(), k_Eye, {side * 0.07f, 0.0f, 0.67f},
             {0.05f, 0.05f, 0.03f});
        // Tipped 20 degrees back and 10 outward; the sign of side mirrors the outward lean.
        Part(skull, "Ear", Mesh::Cone(), look.coat, {side * 0.08f, 0.22f, -0.04f},
             {0.08f, 0.2f, 0.06f}, {-20, 0, -side * 10});
    }
    Part(skull, "Forelock", Mesh::Box(), look.mane, {0, 0.17f, 0.0f}, {0.12f, 0.06f, 0.14f});
    // The skull is 0.3 high, so its top lies at 0.15. A marking 0.01 thick centred at 0.151 stands
    // just proud of it; flush faces would flicker against each other. Other values of face get no
    // marking.
    if (look.face == Face::Blaze)
        Part(skull, "Blaze", Mesh::Box(), k_White, {0, 0.151f, 0.32f}, {0.08f, 0.01f, 0.56f});
    else if (look.face == Face::Star)
        Part(skull, "Star", Mesh::Box(), k_White, {0, 0.151f, 0.1f}, {0.11f, 0.01f, 0.11f});
    return neck;
}

SceneObject& BuildTail(SceneObject& tail, const HorseLook& look) {
    SceneObject& swing = Pivot(tail, "TailPivot", {0, 1.55f, -0.98f});
    Part(swing, "Dock", Mesh::Cylinder(), look.mane, {0, -0.04f, -0.03f}, {0.12f, 0.08f, 0.12f},
         {30, 0, 0});
    Part(swing, "Hair", Mesh::Capsule(), look.mane, {0, -0.36f, -0.1f}, {0.17f, 0.4f, 0.15f},
         {15, 0, 0});
    return swing;
}

void BuildPlaits(SceneObject& mane, int n) {
    // Colours repeat every four horses: horse 5 wears the same ribbon as horse 1. The number must
    // not be negative, or the remainder would index before the array.
    const Color ribbon = k_Ribbons[n % 4];
    const Engine::Quaternion lean = Engine::Quaternion::Euler(k_NeckLean, 0, 0);
    for (int k = 0; k < 6; ++k) {
        // Six plaits from 0.08 to 0.78 up the neck. At -0.27 behind the neck's axis they sit on
        // the back face of the crest, which is centred at -0.21 and 0.12 deep.
        const float y = 0.08f + 0.14f * static_cast<float>(k);
        Part(mane, "Plait", Mesh::Sphere(), ribbon, k_NeckBase + lean * Vector3{0, y, -0.27f},
             {0.1f, 0.1f, 0.1f});
    }
    Part(mane, "Bow", Mesh::Box(), ribbon, OnHead({0, 0.2f, 0.0f}), {0.26f, 0.08f, 0.06f});
}

void BuildReins(SceneObject& reins) {
    // OnHead returns a position only, so straps lying flat on the head must be given its tilt as
    // well.
    Part(reins, "Noseband", Mesh::Box(), k_DarkLeather, OnHead({0, -0.02f, 0.5f}),
         {0.27f, 0.29f, 0.05f}, {k_HeadTilt, 0, 0});
    Part(reins, "Browband", Mesh::Box(), k_DarkLeather, OnHead({0, 0.12f, 0.02f}),
         {0.31f, 0.05f, 0.05f}, {k_HeadTilt, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 bit = OnHead({side * 0.13f, -0.06f, 0.5f});
        Part(reins, "Bit", Mesh::Sphere(), k_Steel, bit, {0.05f, 0.05f, 0.05f});
        Strap(reins, "Rein", k_DarkLeather, bit, {side * k_Hands.x, k_Hands.y, k_Hands.z}, 0.03f);
    }
}

void BuildCarriage(SceneObject& carriage, const HorseLook& look, int n) {
    const Color blanket = k_Blankets[n % 4];
    Part(carriage, "Blanket", Mesh::Box(), blanket, {0, 1.675f, -0.05f},
         {0.7f * look.girth, 0.04f, 0.72f});
    for (float side : {-1.0f, 1.0f})
        Part(carriage, "Trim", Mesh::Box(), k_Gold, {side * 0.35f * look.girth, 1.6f, -0.05f},
             {0.02f, 0.16f, 0.72f});
}

void BuildSaddle(SceneObject& saddle, const HorseLook& look) {
    Part(saddle, "Seat", Mesh::Box(), k_Leather, {0, 1.71f, -0.05f}, {0.42f, 0.08f, 0.55f});
    Part(saddle, "Cantle", Mesh::Box(), k_Leather, {0, 1.78f, -0.3f}, {0.36f, 0.12f, 0.08f});
    Part(saddle, "Horn", Mesh::Cylinder(), k_Leather, {0, 1.8f, 0.2f}, {0.06f, 0.06f, 0.06f});
    for (float side : {-1.0f, 1.0f}) {
        // Follows the girth, so the fenders and stirrups stay just outside the barrel, whose half
        // width is 0.31 times the girth.
        const float x = side * (0.33f * look.girth);
        Part(saddle, "Fender", Mesh::Box(), k_Leather, {x, 1.5f, 0.05f}, {0.03f, 0.36f, 0.2f});
        Part(saddle, "Stirrup", Mesh::Box(), k_Steel, {x, 1.26f, 0.08f}, {0.05f, 0.04f, 0.14f});
    }
}

void BuildArmor(SceneObject& armor, const HorseLook& look) {
    const float g = look.girth;
    Part(armor, "Breastplate", Mesh::Box(), k_Steel, {0, 1.38f, 0.92f}, {0.52f * g, 0.5f, 0.08f});
    // The plate's front face is at 0.92 + 0.04 = 0.96, and this piece is centred just ahead of it
    // at 0.97.
    Part(armor, "Crest", Mesh::Box(), k_Gold, {0, 1.38f, 0.97f}, {0.1f, 0.3f, 0.03f});
    for (float side : {-1.0f, 1.0f})
        Part(armor, "Flank", Mesh::Box(), k_Steel, {side * 0.34f * g, 1.4f, -0.45f},
             {0.04f, 0.34f, 0.5f});
}

} // namespace

HorseModel BuildHorse(SceneObject& root, int n) {
    const HorseLook& look = HorseLookOf(n);
    SceneObject& model = root.CreateChild("Model");
    // Scales the model and not the root, so the root's physics capsule keeps its size for tall and
    // short horses alike. Positions in the builders are given before this scale.
    model.transform().SetLocalScale({look.height, look.height, look.height});

    // Creation order fixes the child indices used by BuildRideHorse: Body 0, Head 1, Mane 2, Tail
    // 3, Reins 4, CarriageSaddle 5, Saddle 6, Armor 7. Add new children after these, or update the
    // indices there.
    const Legs legs = BuildBody(model.CreateChild("Body"), look);
    SceneObject& neck = BuildHead(model.CreateChild("Head"), look);
    SceneObject& mane = Decoration(model, "Mane");
    BuildPlaits(mane, n);
    SceneObject& tail = BuildTail(model.CreateChild("Tail"), look);
    SceneObject& reins = Decoration(model, "Reins");
    BuildReins(reins);
    BuildCarriage(Decoration(model, "CarriageSaddle"), look, n);
    BuildSaddle(Decoration(model, "Saddle"), look);
    BuildArmor(Decoration(model, "Armor"), look);

    auto& animator = root.AddComponent<Engine::Animator>(HorseGaitController());
    // Clips must not move the root; its place in the world belongs to whatever drives the horse.
    animator.applyRootMotion = false;
    auto& pose = root.AddComponent<HorsePose>();
    for (size_t i = 0; i < 4; ++i) {
        pose.upperLegs[i] = *legs.upper[i];
        pose.lowerLegs[i] = *legs.lower[i];
    }
    pose.neck = neck;
    pose.tail = tail;
    pose.body = model;
    pose.bodyRestHeight = 0;
    // Plaits and reins hang on the model, because each is switched on as a group of its own, and
    // so do not turn with the neck as its children would. The pose is given them separately, with
    // the neck's base as the pivot in model space.
    pose.nodFollowers = {mane, reins};
    pose.neckPivot = k_NeckBase;
    return {&model, &pose};
}

void BuildRider(SceneObject& parent, int r, RiderPose pose) {
    const RiderLook& look = RiderLookOf(r);
    const bool seated = pose == RiderPose::Seated;
    // Seated, the parent's origin is at the hips, on the seat; standing, the hips are 0.92 above
    // it.
    const float hip = seated ? 0.0f : 0.92f;
    Part(parent, "Hips", Mesh::Box(), look.trousers, {0, hip + 0.06f, 0}, {0.34f, 0.16f, 0.26f});
    Part(parent, "Torso", Mesh::Capsule(), look.shirt, {0, hip + 0.4f, 0.02f},
         {0.36f, 0.27f, 0.24f}, {seated ? 8.0f : 0.0f, 0, 0});
    Part(parent, "Head", Mesh::Sphere(), k_Skin, {0, hip + 0.8f, 0.05f}, {0.27f, 0.27f, 0.27f});
    Part(parent, "Helmet", Mesh::Sphere(), look.helmet, {0, hip + 0.87f, 0.04f},
         {0.29f, 0.19f, 0.3f});
    Part(parent, "Brim", Mesh::Box(), look.helmet, {0, hip + 0.84f, 0.2f}, {0.22f, 0.025f, 0.1f});
    for (float side : {-1.0f, 1.0f}) {
        // Seated, the thigh lifts 75 degrees forward and the knee folds back 82, so the shin hangs
        // nearly upright. The 22 degrees spread the legs around the horse.
        const Vector3 thighAngles = seated ? Vector3{-75, 0, side * 22} : Vector3{};
        SceneObject& thigh =
            Pivot(parent, "Thigh", {side * 0.12f, hip + 0.04f, 0.03f}, thighAngles);
        Part(thigh, "Upper", Mesh::Cylinder(), look.trousers, {0, -0.21f, 0},
             {0.14f, 0.21f, 0.14f});
        SceneObject& knee = Pivot(thigh, "Knee", {0, -0.42f, 0}, {seated ? 82.0f : 0.0f, 0, 0});
        Part(knee, "Shin", Mesh::Cylinder(), look.trousers, {0, -0.2f, 0}, {0.12f, 0.2f, 0.12f});
        Part(knee, "Boot", Mesh::Box(), k_Boot, {0, -0.44f, 0.05f}, {0.13f, 0.1f, 0.24f});

        const Vector3 shoulderAngles = seated ? Vector3{-40, 0, 0} : Vector3{0, 0, side * 8};
        SceneObject& shoulder =
            Pivot(parent, "Shoulder", {side * 0.21f, hip + 0.6f, 0.02f}, shoulderAngles);
        Part(shoulder, "Arm", Mesh::Cylinder(), look.shirt, {0, -0.14f, 0}, {0.09f, 0.14f, 0.09f});
        SceneObject& elbow =
            Pivot(shoulder, "Elbow", {0, -0.28f, 0}, {seated ? -50.0f : 0.0f, 0, 0});
        Part(elbow, "Forearm", Mesh::Cylinder(), look.shirt, {0, -0.13f, 0},
             {0.085f, 0.13f, 0.085f});
        Part(elbow, "Hand", Mesh::Sphere(), k_Skin, {0, -0.28f, 0}, {0.1f, 0.1f, 0.1f});
    }
}

float JumpStatOf(int n) {
    // The saved level is clamped, so a value out of range can neither lower the jump below 1 nor
    // raise it past the top level. Level 0 gives exactly 1.
    const int level = std::clamp(PreferenceKeys::Strength[n].Get(), 0, k_TopStrengthLevel);
    return 1.0f + k_JumpPerStrengthLevel * static_cast<float>(level);
}

RideHorse BuildRideHorse(int n, int r, Vector3 position, float yaw) {
    SceneObject& herd = Engine::CreateObject("Horses");
    SceneObject& root = herd.CreateChild("Horse" + std::to_string(n));
    root.tag = "Player";
    root.transform().SetPosition(position);
    root.transform().SetEulerAngles({0, yaw, 0});

    auto& body = root.AddComponent<Engine::CharacterController>();
    body.SetRadius(0.55f);
    body.SetHeight(2.2f);
    // With a height of 2.2 centred at 1.15 the capsule runs from 0.05 to 2.25 above the root.
    body.SetCenter({0, 1.15f, 0});
    body.SetStepOffset(0.4f);
    body.SetSlopeLimit(40);

    // One set of variables serves both sides: health goes to the stats, while speed, animation
    // speed and stamina go to the controller.
    const HorseVariables variables = StableHorseVariables(n);
    auto& stats = root.AddComponent<Riding::HorseStats>();
    stats.stats = {{"Health", 100, variables.health},
                   {Riding::HorseController::k_JumpStat, JumpStatOf(n)}};
    auto& controller = root.AddComponent<Riding::HorseController>();
    controller.speedVar = variables.speed;
    controller.animationSpeedVar = variables.speedAnim;
    controller.staminaVar = variables.stamina;
    controller.stats = stats;
    controller.speedParameter = k_SpeedParameter;
    controller.walkSpeed = 2.2f;
    controller.trotSpeed = 5;
    controller.gallopSpeed = 9;
    controller.jumpParameter = k_JumpParameter;

    const HorseModel horse = BuildHorse(root, n);
    auto& items = root.AddComponent<GetHorseItems>();
    items.HorseNumber = n;
    // The indices depend on the order in which BuildHorse creates the model's children. The rider
    // is added after this and takes the next index, leaving these untouched.
    Engine::Transform& model = horse.model->transform();
    items.Mane = model.GetChild(2).sceneObject();
    items.Reins = model.GetChild(4).sceneObject();
    items.Carriage = model.GetChild(5).sceneObject();
    items.Saddle = model.GetChild(6).sceneObject();
    items.Armor = model.GetChild(7).sceneObject();
    // The rider sits in every ride; the saddle's leather is the shop's decoration.
    BuildRider(Pivot(*horse.model, "Rider", {0, k_SeatHeight, -0.05f}), r, RiderPose::Seated);
    // Both pointers are to objects the scene owns; the caller must not delete them.
    return {&root, &controller};
}

} // namespace Content::Horse
