/*
 * Builds a walled test arena in code and places the heroine and all three enemy kinds in it.
 * RegisterEnemiesScene hands the builder to the scene registry as "AdventureEnemies". The builder
 * registers the layers before it makes any object, and makes the HUD canvas before the heroine,
 * because BuildHeroine puts her hearts and touch buttons on it.
 */
#include "adventure/AdventureLayers.h"
#include "adventure/player/Checkpoint.h"
#include "content/adventure/AdventureResources.h"
#include "content/adventure/AdventureScenes.h"
#include "content/adventure/Enemies.h"
#include "content/adventure/Heroine.h"
#include "content/adventure/Props.h"
#include "content/style/MenuStyle.h"
#include "engine/navigation/NavMeshSource.h"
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

// One size serves both the collider and the drawn box, so what blocks is what is seen. The layer
// matters too: the camera rigs in Heroine.cpp collide with the environment layer alone.
void Solid(SceneObject& level, const char* name, Vector3 centre, Vector3 size, Color color) {
    SceneObject& o = level.CreateChild(name);
    o.layer = Adventure::Layers::k_Environment;
    o.transform().SetLocalPosition(centre);
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
    Shape(o, "Grass", Mesh::Box(), {}, size, color);
}

void BuildArena() {
    SceneObject& level = Engine::CreateObject("Arena");
    level.AddComponent<Engine::NavMeshSource>().includeColliders = true;
    const Color grass{0.40f, 0.58f, 0.32f, 1}, rock{0.52f, 0.50f, 0.48f, 1};
    // A floor 1 thick centred at -0.5 has its top at y 0, where the enemies are placed. It reaches
    // 17 each way, which is where the walls' inner faces stand (17.5 less half of 1).
    Solid(level, "Floor", {0, -0.5f, 0}, {34, 1, 34}, grass);
    Solid(level, "NorthWall", {0, 1.5f, 17.5f}, {36, 3, 1}, rock);
    Solid(level, "SouthWall", {0, 1.5f, -17.5f}, {36, 3, 1}, rock);
    Solid(level, "EastWall", {17.5f, 1.5f, 0}, {1, 3, 36}, rock);
    Solid(level, "WestWall", {-17.5f, 1.5f, 0}, {1, 3, 36}, rock);
    for (Vector3 at : {Vector3{-6, 1.5f, 2}, Vector3{6, 1.5f, 2}, Vector3{-3, 1.5f, 12}})
        Solid(level, "Pillar", at, {1.6f, 3, 1.6f}, rock);
    SceneObject& sun = Engine::CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Engine::Light>();
}

void BuildAdventureEnemies() {
    Adventure::Layers::Register();
    BuildArena();
    SceneObject& hud = ScreenCanvas("AdventureHud", 0);
    SceneObject& spawn = Engine::CreateObject("SpawnCheckpoint");
    // The zone is 2 high and centred at 1, so it rests on the floor, and the heroine starts inside
    // it.
    spawn.transform().SetPosition({0, 0, -8});
    auto& zone = spawn.AddComponent<Engine::BoxCollider>();
    zone.SetTrigger(true);
    zone.SetSize({3, 2, 3});
    zone.SetCenter({0, 1, 0});
    spawn.AddComponent<Adventure::Checkpoint>();
    BuildHeroine({0, 0.05f, -8}, 0, hud);
    BuildChomper({-3, 0, 1}, 180);
    BuildChomper({3, 0, 1}, 180);
    BuildSpitter({-9, 0, 7}, 150);
    BuildSpitter({9, 0, 7}, 210);
    BuildGrenadier({0, 0, 9}, 180);
    TextBox(hud, "Hint", "Chompers bite, spitters spit and flee, the grenadier throws and shields",
            {0.5f, 1}, {1100, 36}, {0, -20}, 20, Colors::White);
    Engine::CreateObject("Fades").AddComponent<FadeControls>();
}

} // namespace

void RegisterEnemiesScene() {
    Engine::SceneRegistry::Register("AdventureEnemies", BuildAdventureEnemies);
}

} // namespace Content::AdventureKit
