/*
 * Builds a small battle from a set of options and keeps references to its main parts, so that
 * callers can spawn agents and place towers directly. The constructor makes the whole level inside
 * one build scope, closes the scope to wake the objects, then rebuilds the navigation mesh. The
 * watchable scene uses the same class with a corridor and two waves, and adds a camera, a light
 * and a component that puts up the towers on the first frame. That component also ends the
 * building phase, which lets the waves come.
 */
#include "content/battle/BattleSandbox.h"

#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"
#include "content/battle/SandboxAgents.h"

#include "battle/level/PlayerHomeBase.h"
#include "battle/projectiles/RandomAudioSource.h"

#include "core/PoolManager.h"
#include "core/Poolable.h"

#include "engine/audio/AudioSource.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

namespace TowerDefense::Content {

namespace {

using Engine::SceneObject;

// These names are registry keys and differ from those of the battle levels, so both sets can be
// registered in one process.
constexpr const char* k_WalkerAsset = "Sandbox.Walker";
constexpr const char* k_FlyerAsset = "Sandbox.Flyer";
constexpr float k_RouteSpacing = 10;
constexpr float k_StartZ = 15;
constexpr float k_BaseZ = -15;
// The wall across the ground, as deep as the default grid.
constexpr float k_WallDepth = 4;
constexpr float k_WallHeight = 2;

// Registers a factory for the asset on the first call with its name, then fetches the asset. Later
// calls with the same name skip registration, so their description and template function have no
// effect.
const Agents::Data::AgentConfiguration& Configuration(const char* asset, const char* name,
                                                      const char* description,
                                                      Engine::TemplateRef (*makeTemplate)()) {
    static std::set<std::string> registered; // once per process, like every data asset
    // The lambda copies only the pointers, so the name and description must outlive this call; the
    // callers pass string literals.
    if (registered.insert(asset).second)
        Engine::DataAssetRegistry::Register(asset, [=] {
            auto config = std::make_unique<Agents::Data::AgentConfiguration>();
            config->agentName = name;
            config->agentDescription = description;
            config->agentTemplate = makeTemplate();
            return std::unique_ptr<Engine::DataAsset>(std::move(config));
        });
    return *Engine::DataAssets::Get<Agents::Data::AgentConfiguration>(asset);
}

// Makes a solid, drawn block centred on the position. Collider and mesh both take their size from
// the object's scale, so they stay in step.
Engine::SceneObject& Box(const std::string& name, Engine::Vector3 position, Engine::Vector3 size,
                         int layer, Engine::Color color) {
    Engine::SceneObject& o = Engine::CreateObject(name);
    o.layer = layer;
    o.transform().SetPosition(position);
    o.transform().SetLocalScale(size);
    o.AddComponent<Engine::BoxCollider>();
    o.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Box(),
                                         std::make_shared<Engine::Material>(name, color));
    return o;
}

// A burst of sparks on the base, started by code.
Engine::ParticleSystem& Sparks(SceneObject& parent, const char* name, Engine::Color color,
                               bool loop) {
    SceneObject& o = parent.CreateChild(name);
    // On this file's base, which is 1 high, the effect starts 0.6 above the centre, just over the
    // top face at 0.5.
    o.transform().SetLocalPosition({0, 0.6f, 0});
    o.transform().SetEulerAngles({-90, 0, 0}); // upward
    auto& fx = o.AddComponent<Engine::ParticleSystem>();
    // Nothing plays until the home base starts the effect.
    fx.playOnAwake = false;
    fx.loop = loop;
    fx.duration = 0.3f;
    // Both rates stay under the cap of 60 particles. The loop keeps about 30 x 0.6 = 18 alive at a
    // time, and the burst emits about 120 x 0.3 = 36 in all.
    fx.emissionRate = loop ? 30.0f : 120.0f;
    fx.startLifetime = 0.6f;
    fx.startSpeed = 3;
    fx.startSize = 0.2f;
    fx.startColor = color;
    fx.coneAngle = 35;
    fx.maxParticles = 60;
    return fx;
}

ActionGameFramework::Audio::RandomAudioSource& Sound(SceneObject& parent, const char* name,
                                                     Engine::AudioClipPtr clip) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<Engine::AudioSource>();
    auto& sound = o.AddComponent<ActionGameFramework::Audio::RandomAudioSource>();
    // With a single entry in the weighted list, the choice falls on this clip.
    sound.clips.weightedItems = {{std::move(clip), 1}};
    return sound;
}

// The home base at the end of a route: a solid block, the end node whose trigger takes the
// agents in, the charge and attack effects and sounds.
Level::PlayerHomeBase& HomeBase(int route, Engine::Vector3 at, float health) {
    // The clips are made on the first call and shared by the bases built after it.
    static const Engine::AudioClipPtr charge =
        Engine::AudioClip::Chirp("BaseCharge", 220, 660, 0.4f, 0.5f);
    static const Engine::AudioClipPtr attack = Engine::AudioClip::Noise("BaseHit", 0.2f, 0.6f, 7);
    SceneObject& base = Box("Base" + std::to_string(route), at, {3, 1, 3}, BattleLayers::k_Node,
                            {0.2f, 0.4f, 0.9f});
    // This comes on top of the solid box collider that Box has already added.
    auto& trigger = base.AddComponent<Engine::SphereCollider>();
    trigger.SetRadius(0.8f); // 2.4 across the ground, scaled by the block's 3
    trigger.SetTrigger(true);
    auto& home = base.AddComponent<Level::PlayerHomeBase>();
    home.configuration.maxHealth = home.configuration.startingHealth = health;
    home.configuration.alignment = &BattleSides::Get().player;
    home.chargePfx = &Sparks(base, "ChargeFx", {0.6f, 0.8f, 1, 1}, true);
    home.attackPfx = &Sparks(base, "AttackFx", {1, 0.4f, 0.2f, 1}, false);
    home.chargeSound = &Sound(base, "ChargeSound", charge);
    home.attackSound = &Sound(base, "AttackSound", attack);
    return home;
}

// The wall across the ground, open over the grid's columns: built of blocks the mesh is not cut
// on (the navigation source marks them not walkable).
void Wall(float groundCentreX, float width, float gridX0, float gridX1, float z) {
    // The blocks have no colliders; what stops walkers is the area marked on the navigation
    // source.
    SceneObject& wall = Engine::CreateObject("Wall");
    auto& source = wall.AddComponent<Engine::NavMeshSource>();
    source.area = Engine::NavAreas::kNotWalkable;
    // With one route and the default grid, the ground runs from -15 to 15 and the grid from 1.5 to
    // 7.5. The left block is then 16.5 wide, centred at -6.75, and the right one 7.5 wide, centred
    // at 11.25. The first route, at x 0, runs into the left block, so its walkers must go round
    // over the grid.
    const float left = groundCentreX - width * 0.5f, right = groundCentreX + width * 0.5f;
    for (auto [x0, x1] : {std::pair{left, gridX0}, std::pair{gridX1, right}}) {
        const Engine::Vector3 centre{(x0 + x1) * 0.5f, k_WallHeight * 0.5f, z};
        const Engine::Vector3 size{x1 - x0, k_WallHeight, k_WallDepth};
        // The navigation box and the drawn block use the same centre and size, so what is seen
        // matches what closes the way.
        source.boxes.push_back({centre, size});
        SceneObject& block = wall.CreateChild("Block");
        block.transform().SetPosition(centre);
        block.transform().SetLocalScale(size);
        block.AddComponent<Engine::MeshRenderer>(
            Engine::Mesh::Box(),
            std::make_shared<Engine::Material>("Wall", Engine::Color{0.45f, 0.4f, 0.35f, 1}));
    }
}

// Copies the template and ties the copy to the grid at the cell. The template must carry a Tower
// on its root object. The cell is passed on without a check here, so callers choose one where the
// tower fits.
Towers::Tower& Place(const Engine::TemplateRef& tower, Towers::Placement::TowerPlacementGrid& grid,
                     Core::Utilities::IntVector2 cell) {
    Engine::SceneObject& copy = tower->Instantiate();
    auto& t = *copy.GetComponent<Towers::Tower>();
    t.Initialize(&grid, cell);
    return t;
}

} // namespace

// Settles the layers, tower templates and agent configurations first, then builds the scene's
// objects inside the scope. The members are filled along the way, and the starts and bases get one
// entry per route, in the same order, so one route index serves both.
BattleSandbox::BattleSandbox(const SandboxOptions& options) : m_Towers(SandboxTowers::Make()) {
    BattleLayers::Apply();
    m_Walker = &Configuration(k_WalkerAsset, "Walker", "Bites through towers in its way",
                              &MakeSandboxWalkerTemplate);
    m_Flyer = &Configuration(k_FlyerAsset, "Flyer", "Flies over towers in its way",
                             &MakeSandboxFlyerTemplate);
    std::optional<Engine::World::BuildScope> scope(std::in_place, Engine::World::current());

    Engine::CreateObject("PoolManager").AddComponent<Core::Utilities::PoolManager>();
    // Leaves 15 units of ground beyond the outermost routes. Three routes stand at x 0, 10 and 20;
    // the ground is then 50 wide, centred at 10, and runs from -15 to 35.
    const float width = k_RouteSpacing * float(options.routes) + 20;
    const float groundX = k_RouteSpacing * float(options.routes - 1) * 0.5f;
    SceneObject& ground = Box("Ground", {groundX, -0.5f, 0}, {width, 1, 40}, BattleLayers::k_Ground,
                              {0.35f, 0.55f, 0.3f});
    ground.AddComponent<Engine::NavMeshSource>().includeColliders = true;
    // The wall is centred half its depth beyond the grid's corner, at z 0, so it covers z -2 to 2,
    // the same as a grid 4 deep.
    if (options.corridor)
        Wall(groundX, width, k_GridOrigin.x, k_GridOrigin.x + float(options.gridDimensions.x),
             k_GridOrigin.z + k_WallDepth * 0.5f);

    for (int r = 0; r < options.routes; ++r) {
        const float x = k_RouteSpacing * float(r);
        Engine::SceneObject& start = Engine::CreateObject("Start" + std::to_string(r));
        start.layer = BattleLayers::k_Node;
        start.transform().SetPosition({x, 0, k_StartZ});
        start.transform().SetEulerAngles({0, 180, 0}); // facing the base
        m_Starts.emplace_back(&start.AddComponent<Nodes::Node>());

        // The block is 1 high, so a centre at 0.5 stands it on the ground.
        Level::PlayerHomeBase& home = HomeBase(r, {x, 0.5f, k_BaseZ}, options.baseHealth);
        m_Bases.emplace_back(&home);
        // One link straight to the base's node: a route here has no waypoints between.
        start.AddComponent<Nodes::FixedNodeSelector>().linkedNodes.emplace_back(
            &home.sceneObject().AddComponent<Nodes::Node>());
    }

    Engine::SceneObject& gridObject = Engine::CreateObject("PlacementGrid");
    gridObject.layer = BattleLayers::k_PlacementArea;
    gridObject.transform().SetPosition(k_GridOrigin);
    gridObject.AddComponent<Engine::BoxCollider>();
    auto& grid = gridObject.AddComponent<Towers::Placement::TowerPlacementGrid>();
    grid.dimensions = options.gridDimensions;
    m_Grid = &grid;

    Engine::SceneObject& levelObject = Engine::CreateObject("LevelManager");
    auto& level = levelObject.AddComponent<Level::LevelManager>();
    auto& waveManager = levelObject.AddComponent<Level::WaveManager>();
    level.startingCurrency = options.startingCurrency;
    level.currencyGainer.constantCurrencyAddition = options.gainAddition;
    level.currencyGainer.constantCurrencyGainRate = options.gainRate;
    level.alwaysGainCurrency = options.alwaysGainCurrency;
    for (const auto& base : m_Bases)
        level.homeBases.push_back(base);
    // Finds the box collider that Box put on the ground, through its base type.
    level.environmentColliders.emplace_back(ground.GetComponent<Engine::Collider>());
    if (options.introTime > 0) {
        auto& intro = levelObject.AddComponent<Level::TimedLevelIntro>();
        intro.time = options.introTime;
        level.intro = &intro;
    }
    for (const SandboxWave& w : options.waves) {
        Level::Wave* wave = nullptr;
        // Only a positive time makes a timed wave; zero leaves a plain one.
        if (w.timeToNextWave > 0) {
            auto& timed = levelObject.AddComponent<Level::TimedWave>();
            timed.timeToNextWave = w.timeToNextWave;
            wave = &timed;
        } else {
            wave = &levelObject.AddComponent<Level::Wave>();
        }
        // Each delay is one agent. The kind and the route are the same for the whole wave, and a
        // route index outside the list throws in at().
        for (float delay : w.delays)
            wave->spawnInstructions.push_back(
                {w.flyers ? m_Flyer : m_Walker, delay, m_Starts.at(size_t(w.route))});
        waveManager.waves.emplace_back(wave);
    }
    m_Level = &level;
    scope.reset(); // the mesh is built from the sources that have come to life
    Engine::World::current().GetSystem<Engine::NavigationSystem>().Rebuild();
}

// Takes a copy from the pool, so the pool manager made by the constructor has to be there. The
// agent is positioned before it is initialised and given the first route's start node. Leaving out
// the speed gives the standing target, as it defaults to 0.
Agents::Agent& BattleSandbox::SpawnAt(const Agents::Data::AgentConfiguration& kind,
                                      Engine::Vector3 at, float speed) {
    auto* agent = Core::Utilities::Poolable::TryGetPoolable<Agents::Agent>(kind.agentTemplate);
    agent->transform().SetPosition(at);
    agent->Initialize();
    agent->SetNode(start());
    agent->SetMovementSpeed(speed);
    // Navigation goes off before the position is set again, so that it cannot move the agent
    // afterwards. An agent without a navigation component skips this.
    if (auto* nav = agent->GetComponent<Engine::NavMeshAgent>(); nav && speed == 0) {
        nav->SetEnabled(false);
        agent->transform().SetPosition(at); // where it was put, not where the mesh is
    }
    return *agent;
}

Towers::Tower& BattleSandbox::PlaceTower(const Engine::TemplateRef& tower,
                                         Core::Utilities::IntVector2 cell) {
    return Place(tower, *m_Grid, cell);
}

// Walks every object of the current world on each call and counts the active ones that carry an
// Agent, however they were spawned. Copies waiting in the pool are inactive and so left out.
int BattleSandbox::ActiveAgents() const {
    int active = 0;
    Engine::World::current().ForEachObject([&](Engine::SceneObject& o) {
        if (o.activeInHierarchy() && o.GetComponent<Agents::Agent>())
            ++active;
    });
    return active;
}

namespace {

// The sandbox scene has no building phase of its own: on the first frame, once the grid has
// come to life, the towers go up and the waves come.
class SandboxDefence : public Engine::Component {
public:
    // A copy, because the sandbox object it comes from is gone once the scene function returns.
    // The grid and level belong to the world and are held by reference.
    SandboxTowers towers;
    Engine::Ref<Towers::Placement::TowerPlacementGrid> grid;
    Engine::Ref<Level::LevelManager> level;

protected:
    void Start() override {
        Towers::Placement::TowerPlacementGrid* g = grid.get();
        Level::LevelManager* l = level.get();
        // If either has gone, no tower is placed and the waves are not released.
        if (!g || !l)
            return;
        // Spaced two columns apart from column 0, the mortars line the grid's first row, the far
        // side as seen from the starts. The laser and the slow tower go in row 3, on the side the
        // agents come from.
        for (int x : {0, 2, 4})
            Place(towers.mortar, *g, {x, 0});
        Place(towers.laser, *g, {5, 3});
        Place(towers.emp, *g, {2, 3});
        // Comes last, so that the towers are standing before the first wave is let go.
        l->BuildingCompleted();
    }
};

void BuildSandboxScene() {
    SandboxOptions o;
    o.corridor = true;
    o.baseHealth = 10;
    o.gainRate = 0;
    // Six walkers, then six flyers, both on route 0. The walkers' delays add up to 6 seconds, so
    // they are all out before the 8 seconds of their timed wave are over. The flyers' wave has no
    // time of its own.
    o.waves = {{{1, 1, 1, 1, 1, 1}, 8, 0, false}, {{1, 1, 1, 1, 1, 1}, 0, 0, true}};
    BattleSandbox sandbox(o);

    Engine::SceneObject& camera = Engine::CreateObject("MainCamera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({3, 24, 19});
    // Pitched 55 degrees down and turned toward -z, the view meets the ground 24 / tan 55, or
    // about 17 units, ahead. That is near z 2, at the edge of the grid.
    camera.transform().SetEulerAngles({55, 180, 0});
    auto& lens = camera.AddComponent<Engine::Camera>();
    lens.clearFlags = Engine::CameraClearFlags::SolidColor;
    lens.backgroundColor = {0.55f, 0.7f, 0.85f, 1};
    lens.farClipPlane = 200;
    Engine::SceneObject& sun = Engine::CreateObject("Light");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Engine::Light>().intensity = 1;
    auto& defence = Engine::CreateObject("Defence").AddComponent<SandboxDefence>();
    // These are set after the component is added but before its first frame, when Start reads
    // them.
    defence.towers = sandbox.towers();
    defence.grid = &sandbox.grid();
    defence.level = &sandbox.level();
}

} // namespace

void RegisterSandboxScene() {
    Engine::SceneRegistry::Register("BattleSandbox", &BuildSandboxScene);
}

} // namespace TowerDefense::Content
