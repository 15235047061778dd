#include "content/stable/StableStage.h"

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <memory>

namespace Content {

using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

struct Coat {
    const char* name;
    const char* horseName;
    Color color;
    Color mane;
};

// One coat per horse, each its own colour, so the shop's horses are told apart at a glance.
const Coat k_Coats[k_StableHorses] = {
    {"Chestnut", "Amber", {0.62f, 0.32f, 0.14f, 1}, {0.45f, 0.20f, 0.08f, 1}},
    {"Bay", "Bramble", {0.45f, 0.24f, 0.12f, 1}, {0.08f, 0.06f, 0.05f, 1}},
    {"Black", "Midnight", {0.10f, 0.09f, 0.09f, 1}, {0.04f, 0.04f, 0.04f, 1}},
    {"White", "Snowdrop", {0.95f, 0.94f, 0.91f, 1}, {0.85f, 0.84f, 0.80f, 1}},
    {"Grey", "Pebble", {0.58f, 0.58f, 0.60f, 1}, {0.35f, 0.35f, 0.37f, 1}},
    {"Palomino", "Goldie", {0.86f, 0.68f, 0.36f, 1}, {0.97f, 0.94f, 0.84f, 1}},
    {"Dun", "Dusty", {0.72f, 0.60f, 0.42f, 1}, {0.25f, 0.18f, 0.12f, 1}},
    {"Buckskin", "Hazel", {0.80f, 0.63f, 0.38f, 1}, {0.10f, 0.08f, 0.06f, 1}},
    {"Roan", "Rosie", {0.66f, 0.45f, 0.42f, 1}, {0.30f, 0.15f, 0.12f, 1}},
    {"Cremello", "Vanilla", {0.96f, 0.90f, 0.76f, 1}, {1.00f, 0.98f, 0.92f, 1}},
    {"Liver", "Cocoa", {0.36f, 0.20f, 0.13f, 1}, {0.28f, 0.15f, 0.10f, 1}},
    {"Silver", "Comet", {0.34f, 0.30f, 0.28f, 1}, {0.88f, 0.88f, 0.90f, 1}},
};

struct Outfit {
    const char* title;
    Color shirt;
};
const Outfit k_Riders[k_StableRiders] = {
    {"Ava the Brave", {0.85f, 0.20f, 0.25f, 1}}, {"Leo the Swift", {0.20f, 0.45f, 0.85f, 1}},
    {"Mia the Bold", {0.95f, 0.70f, 0.15f, 1}},  {"Noah the Calm", {0.25f, 0.65f, 0.35f, 1}},
    {"Zoe the Wild", {0.60f, 0.30f, 0.75f, 1}},  {"Finn the Wise", {0.15f, 0.15f, 0.20f, 1}},
};

const Color k_Leather{0.40f, 0.22f, 0.10f, 1};
const Color k_Steel{0.72f, 0.74f, 0.78f, 1};
const Color k_Hoof{0.15f, 0.12f, 0.10f, 1};
const Color k_Skin{0.96f, 0.80f, 0.66f, 1};

SceneObject& Part(SceneObject& parent, const std::string& name,
                  const std::shared_ptr<const Mesh>& mesh, Color color, Vector3 position,
                  Vector3 scale) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<Engine::MeshRenderer>(mesh, std::make_shared<Engine::Material>(name, color));
    return o;
}

// A decoration: an inactive group the shop switches on when it is bought.
SceneObject& Decoration(SceneObject& model, const std::string& name) {
    SceneObject& group = model.CreateChild(name);
    group.SetActive(false);
    return group;
}

void BuildModel(SceneObject& model, const Coat& coat, Color blanket) {
    // The horse faces +X, side on to the stage camera.
    SceneObject& body = model.CreateChild("Body");
    Part(body, "Torso", Mesh::Box(), coat.color, {0, 1.25f, 0}, {1.8f, 0.75f, 0.7f});
    const float legX[] = {0.7f, 0.7f, -0.7f, -0.7f};
    const float legZ[] = {0.22f, -0.22f, 0.22f, -0.22f};
    for (int k = 0; k < 4; ++k) {
        const std::string leg = "Leg" + std::to_string(k);
        Part(body, leg, Mesh::Cylinder(), coat.color, {legX[k], 0.5f, legZ[k]},
             {0.2f, 0.45f, 0.2f});
        Part(body, leg + "Hoof", Mesh::Cylinder(), k_Hoof, {legX[k], 0.06f, legZ[k]},
             {0.22f, 0.06f, 0.22f});
    }

    SceneObject& head = model.CreateChild("Head");
    SceneObject& neck =
        Part(head, "Neck", Mesh::Box(), coat.color, {1.05f, 1.75f, 0}, {0.35f, 0.9f, 0.35f});
    neck.transform().SetLocalEulerAngles({0, 0, -30});
    Part(head, "Skull", Mesh::Box(), coat.color, {1.45f, 2.1f, 0}, {0.7f, 0.32f, 0.32f});
    Part(head, "EarLeft", Mesh::Box(), coat.color, {1.2f, 2.35f, 0.1f}, {0.08f, 0.18f, 0.06f});
    Part(head, "EarRight", Mesh::Box(), coat.color, {1.2f, 2.35f, -0.1f}, {0.08f, 0.18f, 0.06f});

    SceneObject& mane = Decoration(model, "Mane");
    SceneObject& maneStrip =
        Part(mane, "Strip", Mesh::Box(), coat.mane, {0.9f, 1.95f, 0}, {0.12f, 0.85f, 0.12f});
    maneStrip.transform().SetLocalEulerAngles({0, 0, -30});

    SceneObject& tail = model.CreateChild("Tail");
    Part(tail, "Hair", Mesh::Cylinder(), coat.mane, {-1.0f, 1.05f, 0}, {0.12f, 0.35f, 0.12f});

    SceneObject& reins = Decoration(model, "Reins");
    Part(reins, "Strap", Mesh::Box(), k_Leather, {1.15f, 1.75f, 0}, {0.6f, 0.04f, 0.4f});
    Part(reins, "Bridle", Mesh::Box(), k_Leather, {1.5f, 2.1f, 0}, {0.06f, 0.36f, 0.36f});

    SceneObject& carriage = Decoration(model, "CarriageSaddle");
    Part(carriage, "Blanket", Mesh::Box(), blanket, {0, 1.6f, 0}, {0.8f, 0.06f, 0.8f});

    SceneObject& saddle = Decoration(model, "Saddle");
    Part(saddle, "Seat", Mesh::Box(), k_Leather, {0, 1.7f, 0}, {0.55f, 0.12f, 0.5f});
    Part(saddle, "Horn", Mesh::Cylinder(), k_Leather, {0.22f, 1.8f, 0}, {0.08f, 0.08f, 0.08f});

    SceneObject& armor = Decoration(model, "Armor");
    Part(armor, "Chest", Mesh::Box(), k_Steel, {0.92f, 1.25f, 0}, {0.1f, 0.6f, 0.74f});
    Part(armor, "Crown", Mesh::Box(), k_Steel, {1.45f, 2.28f, 0}, {0.5f, 0.05f, 0.34f});
}

void BuildRider(SceneObject& rider, const Outfit& outfit) {
    Part(rider, "Legs", Mesh::Cylinder(), {0.20f, 0.22f, 0.35f, 1}, {0, 0.45f, 0},
         {0.35f, 0.45f, 0.3f});
    Part(rider, "Shirt", Mesh::Capsule(), outfit.shirt, {0, 1.2f, 0}, {0.5f, 0.45f, 0.35f});
    Part(rider, "Head", Mesh::Sphere(), k_Skin, {0, 1.75f, 0}, {0.32f, 0.32f, 0.32f});
    Part(rider, "Helmet", Mesh::Sphere(), k_Hoof, {0, 1.85f, 0}, {0.34f, 0.2f, 0.34f});
}

} // namespace

HorseVariables StableHorseVariables(int n) {
    const std::string base = "Horse" + std::to_string(n) + ".";
    struct Entry {
        const char* name;
        float initial;
        Riding::FloatVariable* HorseVariables::*slot;
    };
    const Entry entries[] = {{"SpeedVar", 1, &HorseVariables::speed},
                             {"SpeedVarAnim", 1, &HorseVariables::speedAnim},
                             {"StaminaVar", 100, &HorseVariables::stamina},
                             {"HealthVar", 100, &HorseVariables::health}};
    HorseVariables variables;
    for (const Entry& e : entries) {
        Riding::FloatVariable::Register(base + e.name, e.initial);
        variables.*e.slot = Riding::FloatVariable::Get(base + e.name);
    }
    return variables;
}

StableHorse BuildStageHorse(Engine::Transform* parent, int n) {
    const Coat& coat = k_Coats[n % k_StableHorses];
    SceneObject& stage = Engine::CreateObject("Horse" + std::to_string(n), parent);
    stage.SetActive(false);
    SceneObject& model = stage.CreateChild("Model");
    BuildModel(model, coat, k_Riders[n % k_StableRiders].shirt);
    return {&stage, &model, coat.horseName};
}

void BuildStableStage(std::vector<StableHorse>& horses, std::vector<StableRider>& riders) {
    SceneObject& root = Engine::CreateObject("StableStage");

    SceneObject& camera = root.CreateChild("StableCamera");
    camera.transform().SetLocalPosition({0.6f, 1.8f, -6.5f});
    camera.transform().SetLocalEulerAngles({8, 0, 0});
    auto& view = camera.AddComponent<Engine::Camera>();
    view.clearFlags = Engine::CameraClearFlags::SolidColor;
    view.backgroundColor = {0.55f, 0.78f, 0.95f, 1};
    SceneObject& light = root.CreateChild("StableLight");
    light.transform().SetLocalEulerAngles({50, -30, 0});
    light.AddComponent<Engine::Light>().intensity = 1.1f;
    Part(root, "Ground", Mesh::Plane(), {0.42f, 0.68f, 0.32f, 1}, {0, 0, 0}, {2, 1, 1});

    SceneObject& horseSpot = root.CreateChild("Horses");
    horseSpot.transform().SetLocalPosition({0.5f, 0, 0});
    for (int n = 0; n < k_StableHorses; ++n)
        horses.push_back(BuildStageHorse(&horseSpot.transform(), n));

    SceneObject& riderSpot = root.CreateChild("Riders");
    riderSpot.transform().SetLocalPosition({2.9f, 0, -0.6f});
    for (int r = 0; r < k_StableRiders; ++r) {
        SceneObject& rider = riderSpot.CreateChild("Rider" + std::to_string(r));
        rider.SetActive(false);
        BuildRider(rider, k_Riders[r]);
        riders.push_back({&rider, k_Riders[r].title});
    }
}

} // namespace Content
