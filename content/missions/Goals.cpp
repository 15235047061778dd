/*
 * Places the goals and the river of a ride as scene objects made of simple shapes and colliders.
 * Gates, stars and care spots start from Spot, which stands an object on the ground under the
 * scenery; visible parts become its children, while the trigger and the gameplay components go on
 * the object itself. Gates and stars also point at the caller's runtime set, which has to outlive
 * them. RiverBanks adds solid walls instead of triggers, and BuildRouteArrow takes the gates in
 * riding order.
 */
#include "content/missions/Goals.h"

#include "content/missions/RideGlue.h"
#include "content/missions/Scenery.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Mesh.h"

#include <cmath>

namespace Content::Missions {

using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;

namespace {
const Color k_Post{0.95f, 0.95f, 0.92f, 1};
const Color k_Gold{1.0f, 0.80f, 0.15f, 1};
const Color k_Hay{0.90f, 0.76f, 0.35f, 1};
const Color k_Wood{0.55f, 0.38f, 0.22f, 1};
const Color k_Water{0.30f, 0.58f, 0.92f, 1};

SceneObject& Spot(RideWorld& world, const std::string& name, float x, float z, float yaw = 0) {
    SceneObject& o = world.scenery->CreateChild(name);
    o.transform().SetLocalPosition(world.Ground(x, z));
    o.transform().SetLocalEulerAngles({0, yaw, 0});
    return o;
}
} // namespace

const GoalSounds& Sounds() {
    // Built on the first call and shared by the gates and stars after that, so the clips are made
    // once.
    static const GoalSounds sounds{Engine::AudioClip::Tone("Checkpoint", 880, 0.18f, 0.6f),
                                   Engine::AudioClip::Chirp("Star", 660, 1320, 0.25f, 0.6f)};
    return sounds;
}

Thing& Gate(RideWorld& world, ThingRuntimeSet& set, const std::string& name, float x, float z,
            float yaw, Color banner) {
    SceneObject& gate = Spot(world, name, x, z, yaw);
    for (float side : {-1.0f, 1.0f}) {
        Shape(gate, "Post", Mesh::Cylinder(), k_Post, {side * 4, 2, 0}, {0.35f, 2, 0.35f});
        Shape(gate, "Knob", Mesh::Sphere(), banner, {side * 4, 4.15f, 0}, {0.6f, 0.6f, 0.6f});
    }
    Shape(gate, "Banner", Mesh::Box(), banner, {0, 3.6f, 0}, {8, 0.8f, 0.15f});
    Shape(gate, "Stripe", Mesh::Box(), k_Post, {0, 3.6f, 0}, {1.2f, 0.82f, 0.17f});
    // The trigger fills the opening: 8 wide matches posts at x -4 and 4, and a centre of 2 with a
    // height of 4 starts it at the ground.
    auto& trigger = gate.AddComponent<Engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({8, 4, 3});
    trigger.SetCenter({0, 2, 0});
    gate.AddComponent<TakeOnContact>().sound = Sounds().checkpoint;
    auto& thing = gate.AddComponent<Thing>();
    thing.RuntimeSet = &set;
    return thing;
}

Star& StarPickup(RideWorld& world, StarsRuntimeSet& set, const std::string& name, float x,
                 float z) {
    SceneObject& star = Spot(world, name, x, z);
    // This child carries the Spinner, so the glow and the trigger on the parent stay still.
    SceneObject& shape = star.CreateChild("Shape");
    shape.transform().SetLocalPosition({0, 1.8f, 0});
    shape.AddComponent<Spinner>().degreesPerSecond = 120;
    Shape(shape, "Core", Mesh::Sphere(), k_Gold, {}, {0.6f, 0.6f, 0.3f});
    for (int k = 0; k < 5; ++k)
        Shape(shape, "Point", Mesh::Cone(), k_Gold, {}, {0.45f, 1.6f, 0.2f},
              {0, 0, static_cast<float>(k) * 72});
    Shape(star, "Glow", Mesh::Cylinder(), Color{1.0f, 0.92f, 0.55f, 1}, {0, 0.05f, 0},
          {2.2f, 0.04f, 2.2f});
    auto& trigger = star.AddComponent<Engine::SphereCollider>();
    trigger.SetTrigger(true);
    trigger.SetRadius(2.2f);
    trigger.SetCenter({0, 1.5f, 0});
    star.AddComponent<TakeOnContact>().sound = Sounds().star;
    auto& pickup = star.AddComponent<Star>();
    pickup.RuntimeSet = &set;
    return pickup;
}

void CareStation(RideWorld& world, Care care, float x, float z) {
    static const char* const k_Names[] = {"FoodSpot", "WaterSpot", "RestSpot"};
    // The enum value indexes k_Names, so Care has to run from 0 to 2 in the order Food, Water,
    // Rest; a new kind needs a name here and a case below.
    SceneObject& spot = Spot(world, k_Names[static_cast<int>(care)], x, z);
    switch (care) {
    case Care::Food:
        Shape(spot, "Hay", Mesh::Box(), k_Hay, {0, 0.5f, 0}, {1.6f, 1, 1.1f});
        Shape(spot, "Hay", Mesh::Box(), k_Hay, {0.4f, 1.25f, 0}, {1.1f, 0.6f, 1.0f});
        break;
    case Care::Water:
        Shape(spot, "Trough", Mesh::Box(), k_Wood, {0, 0.35f, 0}, {2.4f, 0.7f, 1.0f});
        Shape(spot, "Water", Mesh::Box(), k_Water, {0, 0.66f, 0}, {2.2f, 0.06f, 0.8f});
        break;
    case Care::Rest:
        Shape(spot, "Straw", Mesh::Box(), k_Hay, {0, 0.1f, 0}, {3.2f, 0.2f, 3.2f});
        for (float side : {-1.0f, 1.0f})
            Shape(spot, "Pole", Mesh::Cylinder(), k_Wood, {side * 1.5f, 1.4f, -1.4f},
                  {0.15f, 1.4f, 0.15f});
        Shape(spot, "Roof", Mesh::Box(), Color{0.70f, 0.25f, 0.18f, 1}, {0, 2.8f, -0.6f},
              {3.6f, 0.15f, 2.4f}, {-20, 0, 0});
        break;
    }
    auto& trigger = spot.AddComponent<Engine::BoxCollider>();
    trigger.SetTrigger(true);
    trigger.SetSize({5, 3, 5});
    trigger.SetCenter({0, 1.5f, 0});
    spot.AddComponent<CareSpot>().care = care;
}

void BuildRouteArrow(RideWorld& world, std::vector<Engine::Ref<Thing>> order) {
    SceneObject& arrow = Engine::CreateObject("RouteArrow");
    auto& glue = arrow.AddComponent<RouteArrow>();
    glue.order = std::move(order);
    glue.horse = *world.horse.root;
    // The cone is turned 90 degrees about x and set ahead of the shaft, so the arrow points along
    // its local +z.
    Shape(arrow, "Head", Mesh::Cone(), k_Gold, {0, 0, 0.6f}, {1.0f, 1.0f, 0.12f}, {90, 0, 0});
    Shape(arrow, "Shaft", Mesh::Box(), k_Gold, {0, 0, -0.3f}, {0.4f, 0.1f, 1.0f});
}

void RiverBanks(RideWorld& world) {
    const TerrainShape& shape = world.terrain.shape();
    // BuildMission calls this for rides without a river too; they leave here with nothing built.
    if (shape.riverWidth <= 0)
        return;
    const float edge = shape.rimStart;
    Water(*world.scenery, -edge - 10, edge + 10, shape.riverZ, shape.riverWidth + 16, -0.55f);
    SceneObject& banks = world.scenery->CreateChild("RiverBanks");
    constexpr float k_Step = 4;
    // A wall section is left out when its middle lies within 3.5 m of a ford. Middles are 4 m
    // apart and sections 4.6 m long, so with one section gone the opening is 8 - 4.6 = 3.4 m wide,
    // and with two gone 12 - 4.6 = 7.4 m.
    const auto nearFord = [&](float x) {
        for (float ford : shape.fords)
            if (std::fabs(x - ford) < 3.5f)
                return true;
        return false;
    };
    for (float x = -edge; x < edge; x += k_Step) {
        const float mid = x + k_Step * 0.5f;
        if (nearFord(mid))
            continue;
        for (float side : {-1.0f, 1.0f}) {
            const float z = world.terrain.RiverCentreAt(mid) + side * (shape.riverWidth * 0.5f + 1);
            SceneObject& wall = banks.CreateChild("Bank");
            wall.transform().SetLocalPosition({mid, world.terrain.HeightAt(mid, z), z});
            auto& box = wall.AddComponent<Engine::BoxCollider>();
            // Sections are 0.6 longer than their step, so neighbours overlap instead of meeting
            // edge to edge. With a centre of 1.5 the wall runs from 0.5 below the ground to 3.5
            // above it.
            box.SetSize({k_Step + 0.6f, 4, 1});
            box.SetCenter({0, 1.5f, 0});
        }
    }
    for (float ford : shape.fords) {
        const float z = world.terrain.RiverCentreAt(ford);
        // The planks reach 2 m past the river's width at both ends: a width of 10 gives a half of
        // 7 and a deck 14 long. The rails run the same length, 1 m outside the 6 m deck.
        const float half = shape.riverWidth * 0.5f + 2;
        SceneObject& bridge = Spot(world, "Ford", ford, z);
        bridge.transform().SetLocalPosition({ford, world.terrain.HeightAt(ford, z) + 0.05f, z});
        Shape(bridge, "Planks", Mesh::Box(), k_Wood, {0, 0, 0}, {6, 0.12f, 2 * half});
        for (float side : {-1.0f, 1.0f})
            Fence(*world.scenery, world.Ground(ford + side * 4, z - half),
                  world.Ground(ford + side * 4, z + half));
    }
}

} // namespace Content::Missions
