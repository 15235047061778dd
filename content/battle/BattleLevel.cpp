/*
 * Turns a level description into live objects in the current world. The scene's objects are made
 * inside one build scope, so that their fields can be filled in before the components wake. Bases,
 * routes and placement areas come first and leave references in a shared record, which the level
 * manager and the interface then draw on. The camera, the heads-up display and the inputs follow
 * and are wired to each other. Closing the scope brings the objects to life, and only then is the
 * navigation mesh rebuilt.
 */
#include "content/battle/BattleLevel.h"

#include "content/battle/BattleDressing.h"
#include "content/battle/BattleHud.h"
#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"
#include "content/battle/SandboxAgents.h"
#include "content/battle/SandboxTowers.h"

#include "battle/agents/AgentConfiguration.h"
#include "battle/agents/Node.h"
#include "battle/level/LevelManager.h"
#include "battle/placement/SingleTowerPlacementArea.h"
#include "battle/placement/TowerPlacementGrid.h"
#include "battle/ui/CameraRig.h"
#include "battle/ui/GameUI.h"
#include "battle/ui/KeyboardMouseInput.h"
#include "battle/ui/TouchInput.h"

#include "core/PoolManager.h"

#include "content/levels/LevelListContent.h"
#include "data/GameManager.h"
#include "data/LevelList.h"

#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

#include <cmath>
#include <optional>
#include <set>

namespace TowerDefense::Content {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// Channels run from 0 to 1 in the order red, green, blue, alpha.
const Color k_Grass{0.36f, 0.58f, 0.30f, 1};
const Color k_Road{0.74f, 0.63f, 0.44f, 1};
const Color k_Cell{0.62f, 0.70f, 0.78f, 1};
const Color k_Base{0.20f, 0.42f, 0.92f, 1};
const Color k_Spawn{0.55f, 0.16f, 0.20f, 1};

// Registers the asset's factory the first time a kind is asked for, then fetches the asset by
// name. The set's insert reports true only for a new name, so building a second level does not
// register it again. Registration has to come before the fetch, whose result is dereferenced at
// once. A kind other than Grunt gets the Drone asset, so a new one needs its own case here and in
// the factory.
const Agents::Data::AgentConfiguration& Configuration(AgentKind kind) {
    static std::set<std::string> registered; // once per process, like every data asset
    const char* asset = kind == AgentKind::Grunt ? "Battle.Grunt" : "Battle.Drone";
    // The factory holds the kind by value, because it can run after this call has returned.
    if (registered.insert(asset).second)
        Engine::DataAssetRegistry::Register(asset, [kind] {
            auto config = std::make_unique<Agents::Data::AgentConfiguration>();
            const bool grunt = kind == AgentKind::Grunt;
            config->agentName = grunt ? "Grunt" : "Drone";
            config->agentDescription =
                grunt ? "Marches along the road and bites through towers in its way"
                      : "Flies over towers in its way";
            config->agentTemplate =
                grunt ? MakeSandboxWalkerTemplate() : MakeSandboxFlyerTemplate();
            // The explicit base class pointer fixes the lambda's return type, which would
            // otherwise be a pointer to the concrete configuration.
            return std::unique_ptr<Engine::DataAsset>(std::move(config));
        });
    return *Engine::DataAssets::Get<Agents::Data::AgentConfiguration>(asset);
}

// Makes a drawn object at the position, with the size used as its scale and no collider. The scale
// also acts on what callers add later, such as a collider's radius or a child's offset, so those
// are given as fractions of the size.
SceneObject& Shape(const std::string& name, std::shared_ptr<const Engine::Mesh> mesh,
                   Vector3 position, Vector3 size, Color color) {
    SceneObject& o = Engine::CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(size);
    o.AddComponent<Engine::MeshRenderer>(std::move(mesh),
                                         std::make_shared<Engine::Material>(name, color));
    return o;
}

// A strip of road between two ground points, drawn only (agents walk from node to node).
void Road(Vector2 a, Vector2 b) {
    // The y of a ground point is the world's z, so d.y is the distance along z.
    const Vector2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The strip is centred between the points and one road width (2.4) longer than the gap. It
    // runs 1.2 past each end, so strips that meet at a corner cover it.
    SceneObject& strip =
        Shape("Road", Engine::Mesh::Box(), {(a.x + b.x) / 2, 0.01f, (a.y + b.y) / 2},
              {2.4f, 0.02f, length + 2.4f}, k_Road);
    // Passing x before z gives the yaw that turns the strip's long z axis toward b; the factor
    // turns radians into degrees. From (0, 10) to (10, 10), d is (10, 0), the yaw is 90 degrees
    // and the strip is 12.4 long.
    strip.transform().SetEulerAngles({0, std::atan2(d.x, d.y) * 57.29578f, 0});
}

// A path node; agents go on to the next one when they have walked their path to it.
Nodes::Node& MakeNode(const std::string& name, Vector2 at) {
    // The node has no selector yet; it gets one when the route builder links it onward.
    SceneObject& o = Engine::CreateObject(name);
    o.layer = BattleLayers::k_Node;
    o.transform().SetPosition({at.x, 0, at.y});
    return o.AddComponent<Nodes::Node>();
}

// Adds a one-way link. The selector is made on the first link from a node and reused after that,
// so further links extend its list instead of adding a second selector.
void Link(Nodes::Node& from, Nodes::Node& to) {
    auto* selector = from.GetComponent<Nodes::FixedNodeSelector>();
    if (!selector)
        selector = &from.sceneObject().AddComponent<Nodes::FixedNodeSelector>();
    selector->linkedNodes.emplace_back(&to);
}

// References gathered while building. The first two lists run in step with the description's
// bases, and the starts with its routes, so the indices held by routes and spawns work on them
// directly. The areas hold the grids first, then the single spots.
struct Built {
    std::vector<Engine::Ref<Level::PlayerHomeBase>> bases;
    std::vector<Engine::Ref<Nodes::Node>> baseNodes;
    std::vector<Engine::Ref<Nodes::Node>> starts;
    std::vector<Engine::Ref<Engine::Component>> areas;
};

// Must run before the routes, which end on the nodes made here. The solid box, the trigger, the
// health and the end node all sit on one object, so the point a route leads to is the base itself.
void BuildBases(const BattleLevelDescription& level, Built& built) {
    const BattleSides& sides = BattleSides::Get();
    for (size_t i = 0; i < level.bases.size(); ++i) {
        const Vector2 at = level.bases[i];
        SceneObject& base = Shape("Base" + std::to_string(i), Engine::Mesh::Box(),
                                  {at.x, 0.75f, at.y}, {3, 1.5f, 3}, k_Base);
        base.layer = BattleLayers::k_Node; // its trigger takes the attackers in
        base.AddComponent<Engine::BoxCollider>();
        auto& trigger = base.AddComponent<Engine::SphereCollider>();
        trigger.SetRadius(0.8f); // 2.4 across the ground, scaled by the block's 3
        trigger.SetTrigger(true);
        auto& home = base.AddComponent<Level::PlayerHomeBase>();
        // Both values are set together, so the base starts at full health.
        home.configuration.maxHealth = home.configuration.startingHealth = level.baseHealth;
        home.configuration.alignment = &sides.player;
        home.chargePfx = &Sparks(base, "ChargeFx", {0.6f, 0.8f, 1, 1}, true);
        home.attackPfx = &Sparks(base, "AttackFx", {1, 0.4f, 0.2f, 1}, false);
        built.bases.emplace_back(&home);
        built.baseNodes.emplace_back(&base.AddComponent<Nodes::Node>());
        SceneObject& roof = base.CreateChild("Roof");
        // Local values under the block's scale of (3, 1.5, 3): the roof's scale comes to 2.4 by
        // 0.9 by 2.4, and it sits 1.125 above the block's centre.
        roof.transform().SetLocalPosition({0, 0.75f, 0});
        roof.transform().SetLocalScale({0.8f, 0.6f, 0.8f});
        roof.AddComponent<Engine::MeshRenderer>(
            Engine::Mesh::Cone(),
            std::make_shared<Engine::Material>("Roof", Color{0.9f, 0.3f, 0.25f, 1}));
    }
}

// Works in two passes per route: all its nodes first, then the links and road strips, because a
// link needs the node after it to exist. A route needs at least one waypoint, as the first becomes
// the start. Routes can share a base, since they only point at its node.
void BuildRoutes(const BattleLevelDescription& level, Built& built) {
    for (size_t r = 0; r < level.routes.size(); ++r) {
        const BattleRoute& route = level.routes[r];
        const std::string prefix = "Route" + std::to_string(r);
        std::vector<Nodes::Node*> nodes;
        for (size_t w = 0; w < route.waypoints.size(); ++w)
            nodes.push_back(&MakeNode(prefix + (w == 0 ? "Start" : "Node" + std::to_string(w)),
                                      route.waypoints[w]));
        // at() throws for a base index outside the list, a negative one included, since the cast
        // makes it huge.
        Nodes::Node& end = *built.baseNodes.at(size_t(route.base));
        const Vector2 baseAt = level.bases.at(size_t(route.base));
        for (size_t w = 0; w < nodes.size(); ++w) {
            // From the last waypoint, the road and the link go on to the base.
            const Vector2 to = w + 1 < nodes.size() ? route.waypoints[w + 1] : baseAt;
            Road(route.waypoints[w], to);
            Nodes::Node& next = w + 1 < nodes.size() ? *nodes[w + 1] : end;
            // The default of -1 matches no waypoint, and a branch at the last waypoint is passed
            // over because there is no later one to rejoin at; both cases take the plain link.
            // With three waypoints and branchAt 1, node 1 forks to node 2 or the side node, and
            // the side node leads on to node 2.
            if (int(w) == route.branchAt && w + 1 < nodes.size()) {
                // A weighted fork: most agents keep to the road, some take the side way.
                Nodes::Node& side = MakeNode(prefix + "Branch", route.branch);
                // The weight sits on the target node, not on the link. At the default 3 against 1,
                // the side way is taken one time in four.
                next.weight = route.mainWeight;
                side.weight = 1;
                auto& fork = nodes[w]->sceneObject().AddComponent<Nodes::RandomNodeSelector>();
                fork.linkedNodes = {&next, &side};
                Link(side, next);
                Road(route.waypoints[w], route.branch);
                Road(route.branch, to);
            } else {
                Link(*nodes[w], next);
            }
        }
        nodes.front()->sceneObject().transform().SetEulerAngles({0, 180, 0});
        Shape(prefix + "Gate", Engine::Mesh::Cylinder(),
              {route.waypoints[0].x, 0.05f, route.waypoints[0].y}, {3, 0.05f, 3}, k_Spawn);
        // One entry per route, in route order, because spawns name their start by route index.
        built.starts.emplace_back(nodes.front());
    }
}

void BuildAreas(const BattleLevelDescription& level, Built& built) {
    for (size_t i = 0; i < level.grids.size(); ++i) {
        const BattleGrid& g = level.grids[i];
        SceneObject& o = Engine::CreateObject("PlacementGrid" + std::to_string(i));
        o.layer = BattleLayers::k_PlacementArea;
        o.transform().SetPosition({g.corner.x, 0.02f, g.corner.y});
        o.AddComponent<Engine::BoxCollider>();
        auto& grid = o.AddComponent<Towers::Placement::TowerPlacementGrid>();
        // The y of the dimensions counts cells along z.
        grid.dimensions = g.dimensions;
        built.areas.emplace_back(&grid);
        // The cells, a little apart, so the player sees where towers go.
        for (int x = 0; x < g.dimensions.x; ++x)
            for (int z = 0; z < g.dimensions.y; ++z) {
                SceneObject& cell = o.CreateChild("Cell");
                // Cells are one unit wide from the corner, so a centre lies half a unit in. Cell
                // (2, 0) is centred at x 2.5 and drawn from 2.05 to 2.95, which leaves a gap of
                // 0.1 to the next.
                cell.transform().SetLocalPosition({float(x) + 0.5f, 0, float(z) + 0.5f});
                cell.transform().SetLocalScale({0.9f, 0.02f, 0.9f});
                cell.AddComponent<Engine::MeshRenderer>(
                    Engine::Mesh::Box(), std::make_shared<Engine::Material>("Cell", k_Cell));
            }
    }
    for (size_t i = 0; i < level.spots.size(); ++i) {
        SceneObject& o = Engine::CreateObject("PlacementSpot" + std::to_string(i));
        o.layer = BattleLayers::k_PlacementArea;
        o.transform().SetPosition({level.spots[i].x, 0.02f, level.spots[i].y});
        auto& box = o.AddComponent<Engine::BoxCollider>();
        box.SetSize({1.6f, 0.02f, 1.6f});
        built.areas.emplace_back(&o.AddComponent<Towers::Placement::SingleTowerPlacementArea>());
        SceneObject& pad = o.CreateChild("Pad");
        // The scale goes on the child, so that the collider on the parent keeps its own size of
        // 1.6.
        pad.transform().SetLocalScale({1.6f, 0.03f, 1.6f});
        pad.AddComponent<Engine::MeshRenderer>(
            Engine::Mesh::Cylinder(),
            std::make_shared<Engine::Material>("Pad", Color{0.85f, 0.80f, 0.55f, 1}));
    }
}

// Needs the bases and starts already gathered. The manager, the wave manager, the intro and the
// waves become components of one object.
Level::LevelManager& BuildLevelManager(const BattleLevelDescription& level, const Built& built,
                                       Engine::Collider& ground) {
    SceneObject& o = Engine::CreateObject("LevelManager");
    auto& manager = o.AddComponent<Level::LevelManager>();
    auto& waveManager = o.AddComponent<Level::WaveManager>();
    manager.startingCurrency = level.startingCurrency;
    manager.currencyGainer.constantCurrencyAddition = level.gainAddition;
    manager.currencyGainer.constantCurrencyGainRate = level.gainRate;
    manager.homeBases = built.bases;
    manager.environmentColliders.emplace_back(&ground);
    if (level.introTime > 0) {
        auto& intro = o.AddComponent<Level::TimedLevelIntro>();
        intro.time = level.introTime;
        manager.intro = &intro;
    }
    for (const BattleWave& w : level.waves) {
        Level::Wave* wave = nullptr;
        // Zero, the default, gives a plain wave. Either kind is then filled through the same Wave
        // pointer.
        if (w.timeToNextWave > 0) {
            auto& timed = o.AddComponent<Level::TimedWave>();
            timed.timeToNextWave = w.timeToNextWave;
            wave = &timed;
        } else {
            wave = &o.AddComponent<Level::Wave>();
        }
        // Spawns of one kind share a single configuration. A route index outside the list throws
        // in at().
        for (const BattleSpawn& s : w.spawns)
            wave->spawnInstructions.push_back(
                {&Configuration(s.kind), s.delay, built.starts.at(size_t(s.route))});
        waveManager.waves.emplace_back(wave);
    }
    return manager;
}

Input::CameraRig& BuildCamera(const BattleLevelDescription& level) {
    SceneObject& o = Engine::CreateObject("MainCamera");
    o.tag = "MainCamera";
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.fieldOfView = 50;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1};
    auto& rig = o.AddComponent<Input::CameraRig>();
    rig.focus = {level.cameraFocus.x, 0, level.cameraFocus.y};
    rig.distance = level.cameraDistance;
    // The ground is centred on the origin, so the bounds are half its size each way: 40 by 40
    // gives -20 to 20.
    rig.boundsMin = {-level.groundSize.x / 2, -level.groundSize.y / 2};
    rig.boundsMax = {level.groundSize.x / 2, level.groundSize.y / 2};
    // Called once the focus, distance and bounds are set, so that it works from this level's
    // values.
    rig.Apply();
    SceneObject& sun = Engine::CreateObject("Sun");
    sun.transform().SetEulerAngles({55, -35, 0});
    sun.AddComponent<Engine::Light>();
    return rig;
}

// A level started on its own (a test, `--scene`) gets the game manager the menu would have
// made, so its end screen pays and records.
void EnsureGameManager() {
    // A manager that is already there is kept as it is, along with its level list.
    if (Game::GameManager::instanceExists())
        return;
    auto& manager = Engine::CreateObject("GameManager").AddComponent<Game::GameManager>();
    manager.levelList =
        Engine::DataAssets::Get<Core::Game::LevelList>(Core::Game::k_LevelListAssetName);
}

} // namespace

void BuildBattleLevel(const BattleLevelDescription& level) {
    BattleLayers::Apply();
    const SandboxTowers towers = SandboxTowers::Make();
    Built built;
    // Held in an optional so that the scope can be closed by hand before the function ends.
    std::optional<Engine::World::BuildScope> scope(std::in_place, Engine::World::current());
    EnsureGameManager();
    Engine::CreateObject("PoolManager").AddComponent<Core::Utilities::PoolManager>();
    SceneObject& ground = Shape("Ground", Engine::Mesh::Box(), {0, -0.5f, 0},
                                {level.groundSize.x, 1, level.groundSize.y}, k_Grass);
    ground.layer = BattleLayers::k_Ground;
    auto& groundCollider = ground.AddComponent<Engine::BoxCollider>();
    // With colliders included, the ground's box feeds the navigation mesh.
    ground.AddComponent<Engine::NavMeshSource>().includeColliders = true;

    // The order matters: routes look up base nodes, and the level manager looks up bases and route
    // starts.
    BuildBases(level, built);
    BuildRoutes(level, built);
    BuildAreas(level, built);
    BuildLevelManager(level, built, groundCollider);
    Input::CameraRig& camera = BuildCamera(level);

    SceneObject& display = Engine::CreateObject("GameUI");
    auto& ui = display.AddComponent<UI::GameUI>();
    // All three fields take bit masks, not layer numbers, towerSelectionLayer included: layer 9
    // becomes 512, layer 10 becomes 1024 and layer 8 becomes 256.
    ui.placementAreaMask = BattleLayers::Mask(BattleLayers::k_PlacementArea);
    ui.towerSelectionLayer = BattleLayers::Mask(BattleLayers::k_Tower);
    ui.ghostWorldPlacementMask = BattleLayers::Mask(BattleLayers::k_Ground);
    ui.sphereCastRadius = 0.5f;
    ui.keyboardAreas = built.areas;
    ui.radiusVisualizerController = &display.AddComponent<UI::RadiusVisualizerController>();

    const std::vector<Engine::TemplateRef> list = {towers.laser, towers.rocket, towers.mortar,
                                                   towers.emp, towers.generator};
    // The switcher first: it picks the scheme before the schemes read this frame's input.
    SceneObject& input = Engine::CreateObject("Input");
    auto& switcher = input.AddComponent<Input::TowerDefenseInputSchemeSwitcher>();
    auto& mouse = input.AddComponent<Input::TowerDefenseKeyboardMouseInput>();
    auto& touch = input.AddComponent<Input::TowerDefenseTouchInput>();
    touch.cameraRig = &camera;
    switcher.inputSchemes = {&mouse, &touch};
    // Both inputs must exist by now: the display is built around the touch input, and the mouse
    // input keeps the sidebar that comes back.
    mouse.sidebar = &BuildBattleHud(level.scene, list, touch);
    Engine::CreateObject("Dressing").AddComponent<BattleDressing>();
    scope.reset(); // the mesh is built from the sources that have come to life
    Engine::World::current().GetSystem<Engine::NavigationSystem>().Rebuild();
}

// The descriptions are fetched inside the lambdas, so nothing is looked up or built until a
// scene's function is called.
void RegisterBattleScenes() {
    Engine::SceneRegistry::Register("Battle1", [] { BuildBattleLevel(Battle1Level()); });
    Engine::SceneRegistry::Register("Battle2", [] { BuildBattleLevel(Battle2Level()); });
}

} // namespace TowerDefense::Content
