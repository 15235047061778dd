#include "content/battle/BattleSandbox.h"

#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"
#include "content/battle/SandboxFlyer.h"

#include "core/PoolManager.h"

#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace TowerDefense::Content {

namespace {

using Engine::SceneObject;

constexpr const char* k_StandInAsset = "Sandbox.StandIn";
constexpr const char* k_FlyerAsset = "Sandbox.Flyer";
constexpr float k_RouteSpacing = 10;
constexpr float k_StartZ = 15;
constexpr float k_BaseZ = -15;

const Agents::Data::AgentConfiguration& Configuration(const char* asset, const char* name,
                                                      const char* description,
                                                      Engine::TemplateRef (*makeTemplate)()) {
    static std::set<std::string> registered; // once per process, like every data asset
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

} // namespace

BattleSandbox::BattleSandbox(const SandboxOptions& options) : m_Towers(SandboxTowers::Make()) {
    BattleLayers::Apply();
    m_StandIn = &Configuration(k_StandInAsset, "Stand-in", "Walks straight to the base",
                               &StandInAgent::MakeTemplate);
    m_Flyer = &Configuration(k_FlyerAsset, "Flyer", "Flies over towers in its way",
                             &MakeSandboxFlyerTemplate);
    const BattleSides& sides = BattleSides::Get();
    const bool flyers = std::any_of(options.waves.begin(), options.waves.end(),
                                    [](const SandboxWave& w) { return w.flyers; });
    std::optional<Engine::World::BuildScope> scope(std::in_place, Engine::World::current());

    Engine::CreateObject("PoolManager").AddComponent<Core::Utilities::PoolManager>();
    const float width = k_RouteSpacing * float(options.routes) + 20;
    SceneObject& ground =
        Box("Ground", {k_RouteSpacing * float(options.routes - 1) * 0.5f, -0.5f, 0}, {width, 1, 40},
            BattleLayers::k_Ground, {0.35f, 0.55f, 0.3f});

    for (int r = 0; r < options.routes; ++r) {
        const float x = k_RouteSpacing * float(r);
        Engine::SceneObject& start = Engine::CreateObject("Start" + std::to_string(r));
        start.layer = BattleLayers::k_Node;
        start.transform().SetPosition({x, 0, k_StartZ});
        start.transform().SetEulerAngles({0, 180, 0}); // facing the base
        m_Starts.emplace_back(&start.AddComponent<Nodes::Node>());

        Engine::SceneObject& base = Box("Base" + std::to_string(r), {x, 0.5f, k_BaseZ}, {3, 1, 3},
                                        BattleLayers::k_Tower, {0.2f, 0.4f, 0.9f});
        auto& home = base.AddComponent<Level::PlayerHomeBase>();
        home.configuration.maxHealth = home.configuration.startingHealth = options.baseHealth;
        home.configuration.alignment = &sides.player;
        m_Bases.emplace_back(&home);
        if (flyers) // a node path for the agents that walk the navigation mesh
            start.AddComponent<Nodes::FixedNodeSelector>().linkedNodes.emplace_back(
                &base.AddComponent<Nodes::Node>());
    }
    if (flyers)
        ground.AddComponent<Engine::NavMeshSource>().includeColliders = true;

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
    level.environmentColliders.emplace_back(ground.GetComponent<Engine::Collider>());
    if (options.introTime > 0) {
        auto& intro = levelObject.AddComponent<Level::TimedLevelIntro>();
        intro.time = options.introTime;
        level.intro = &intro;
    }
    for (const SandboxWave& w : options.waves) {
        Level::Wave* wave = nullptr;
        if (w.timeToNextWave > 0) {
            auto& timed = levelObject.AddComponent<Level::TimedWave>();
            timed.timeToNextWave = w.timeToNextWave;
            wave = &timed;
        } else {
            wave = &levelObject.AddComponent<Level::Wave>();
        }
        for (float delay : w.delays)
            wave->spawnInstructions.push_back(
                {w.flyers ? m_Flyer : m_StandIn, delay, m_Starts.at(size_t(w.route))});
        waveManager.waves.emplace_back(wave);
    }
    m_Level = &level;
    scope.reset(); // the mesh is built from the sources that have come to life
    if (flyers)
        Engine::World::current().GetSystem<Engine::NavigationSystem>().Rebuild();
}

Towers::Tower& BattleSandbox::PlaceTower(const Engine::TemplateRef& tower,
                                         Core::Utilities::IntVector2 cell) {
    Engine::SceneObject& copy = tower->Instantiate();
    auto& t = *copy.GetComponent<Towers::Tower>();
    t.Initialize(m_Grid.get(), cell);
    return t;
}

int BattleSandbox::ActiveAgents() const {
    int active = 0;
    Engine::World::current().ForEachObject([&](Engine::SceneObject& o) {
        if (o.activeInHierarchy() && o.GetComponent<Agents::Agent>())
            ++active;
    });
    return active;
}

} // namespace TowerDefense::Content
