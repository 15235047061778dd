/*
 * Rig's constructor copies its options into one static RigOptions, registers BuildRig under
 * k_Scene and loads that scene at once. BuildRig and its helpers read the static, not the Rig, so
 * a later reload builds the same world again. Part and item settings are captured in template
 * lambdas while BuildRig runs. Tests then advance time through Step and reach the managers and the
 * player through accessors that look them up on each call.
 */
#pragma once
// A small runner world for the tests: the three services, a road of plain parts with scripted
// items, a player, the input manager, the crash effect and the camera, registered as the scene
// "RunnerRig" so restarts reload it.

#include "engine/input/InputSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "runner/CameraController.h"
#include "runner/Character.h"
#include "runner/CoinManager.h"
#include "runner/GameManager.h"
#include "runner/InputManager.h"
#include "runner/ObstacleContrller.h"
#include "runner/PartOfRoadManager.h"
#include "runner/PlaneController.h"
#include "runner/PlayerController.h"
#include "runner/RoadManager.h"
#include "runner/ScoreManager.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <string>

namespace RunnerTesting {

using namespace Engine;

inline constexpr const char* k_Scene = "RunnerRig";
inline constexpr float k_Frame = 1.0f / 30.0f;

/// An obstacle: solid (the player dies on it) or a pass slab only (the player flies through).
inline TemplateRef ObstacleTemplate(bool solid) {
    // The lambda holds solid by value, so it stays valid after this function returns. The
    // template's name is not what tests look for on the road: there a placed obstacle is "Enemy_0"
    // and a coin "Coinobject".
    return MakeTemplate(solid ? "Block" : "Slab", [solid](SceneObject& o) {
        o.tag = "Enemy";
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({1, 1, 1});
        box.SetTrigger(!solid);
        o.AddComponent<Runner::ObstacleContrller>();
    });
}

inline TemplateRef CoinTemplate() {
    return MakeTemplate("Coin", [](SceneObject& o) {
        o.tag = "Gold";
        auto& trigger = o.AddComponent<SphereCollider>();
        trigger.SetRadius(0.4f);
        trigger.SetTrigger(true);
    });
}

struct RigOptions {
    // The first six parts carry no item, so 6 gives a road without item draws and 7 gives exactly
    // one part that can hold something.
    int roadLength = 12;
    // A part gets a coin when its draw in [0, 1.01] is at most this value: at 0.5 a draw of 0.3
    // gives a coin, 0.9 an obstacle. Even at 1, a draw of 1.005 gives an obstacle.
    float coinFrequency = 0.1f;
    bool solidObstacles = true;
    // When false, listEnemys stays empty; a part whose draw asks for an obstacle then logs an
    // error and carries nothing.
    bool withObstacles = true;
    Vector3 player{0, 0, 0};
    // Scales the Body mesh along x only; the player's sphere collider keeps its radius of 0.25.
    float playerWidth = 0.5f;
    /// A second solid collider on the player, on a child.
    bool twoPlayerColliders = false;
};

/// The scene's options; a test sets them before loading.
inline RigOptions& Options() {
    // One instance is shared by all test files of the program and outlives each test. Every Rig
    // overwrites the whole struct, so values from an earlier test do not carry over.
    static RigOptions options;
    return options;
}

inline TemplateRef PartTemplate() {
    RigOptions o = Options();
    std::vector<TemplateRef> enemies;
    if (o.withObstacles)
        enemies.push_back(ObstacleTemplate(o.solidObstacles));
    TemplateRef coin = CoinTemplate();
    return MakeTemplate("partOfRoad", [enemies, coin](SceneObject& root) {
        auto& part = root.AddComponent<Runner::PartOfRoadManager>();
        SceneObject& plane = root.CreateChild("Plane");
        // Items hang from the plane, so their local y is 2 above their world y: an item centred in
        // the tunnel has local y 2, world y 0.
        plane.transform().SetLocalPosition({0, -2, 0});
        auto& items = plane.AddComponent<Runner::PlaneController>();
        items.listEnemys = enemies;
        items.coin = coin;
        part.left = Ref<SceneObject>(root.CreateChild("Left"));
        part.right = Ref<SceneObject>(root.CreateChild("Right"));
        part.top = Ref<SceneObject>(root.CreateChild("Top"));
        part.bot = Ref<SceneObject>(root.CreateChild("Bot"));
    });
}

inline Runner::PlayerController& BuildPlayer(Vector3 at) {
    const RigOptions& o = Options();
    SceneObject& player = CreateObject("Player");
    player.transform().SetPosition(at);
    player.AddComponent<Runner::Character>().charColor = {0.2f, 0.4f, 0.9f, 1};
    player.AddComponent<Rigidbody>().SetUseGravity(false);
    player.AddComponent<SphereCollider>().SetRadius(0.25f);
    SceneObject& body = player.CreateChild("Body");
    body.transform().SetLocalScale({o.playerWidth, 0.5f, 0.5f});
    body.AddComponent<MeshRenderer>(Mesh::Box());
    player.CreateChild("Wings").AddComponent<MeshRenderer>(Mesh::Box());
    if (o.twoPlayerColliders)
        player.CreateChild("Second").AddComponent<SphereCollider>().SetRadius(0.25f);
    // Added last, so the character, rigidbody, colliders and child meshes already exist when the
    // controller joins the object.
    return player.AddComponent<Runner::PlayerController>();
}

inline void BuildRig() {
    const RigOptions& o = Options();
    CreateObject("InputManager").AddComponent<Runner::InputManager>().sensitivityX = 50;
    auto& game = CreateObject("GameManager").AddComponent<Runner::GameManager>();
    game.coinFrequency = o.coinFrequency;
    CreateObject("ScoreManager").AddComponent<Runner::ScoreManager>();
    CreateObject("CoinManager").AddComponent<Runner::CoinManager>();
    auto& road = CreateObject("RoadManager").AddComponent<Runner::RoadManager>();
    // Setting the fields after AddComponent is in time because the road lays its parts in the
    // first stepped frame. Tests use the same delay to script Random between creating a Rig and
    // its first Step.
    road.lenghtRoad = o.roadLength;
    road.partOfRoad = PartTemplate();
    SceneObject& effect = CreateObject("Explosion");
    effect.tag = "ParticleSystem";
    effect.AddComponent<ParticleSystem>().playOnAwake = false;
    // Rig::player() reads this reference, so without it the tests could not reach the player.
    game.playerController = Ref<Runner::PlayerController>(BuildPlayer(o.player));
    SceneObject& camera = CreateObject("Camera");
    camera.transform().SetPosition(o.player + Vector3{0, 1, -4});
    camera.AddComponent<Runner::CameraController>();
}

/// A world with the rig scene loaded (options as set before).
struct Rig {
    // As a member it is built before the constructor body, which already needs World::current().
    Testing::TestWorld tw;

    explicit Rig(RigOptions options = {}) {
        // Must come before the load, since LoadSceneNow runs BuildRig and that reads the options.
        Options() = options;
        SceneRegistry::Register(k_Scene, &BuildRig);
        World::current().LoadSceneNow(k_Scene);
    }

    Runner::GameManager& game() { return *Runner::GameManager::Instance(); }
    Runner::PlayerController* player() { return game().playerController.get(); }
    InputSystem& input() { return World::current().GetSystem<InputSystem>(); }
    void Step(int frames = 1) { tw.StepFrames(frames, k_Frame); }
    /// Starts a run and steps until the player moves (its 0.1 s start delay is over).
    void Play() {
        game().StartGame();
        // Five frames of 1/30 s make about 0.167 s, enough to pass the 0.1 s delay; three would
        // only just reach it.
        Step(5);
    }
    int LiveObjects() {
        int n = 0;
        World::current().ForEachObject([&](SceneObject&) { ++n; });
        return n;
    }
};

} // namespace RunnerTesting
