/*
 * Assembles the templates of five kinds of tower, along with the shots that three of them fire.
 * Small helpers add the parts that levels and projectiles share; Make builds a shot first, then
 * the level templates that capture it, then the tower template that holds those levels. In a level
 * with a range, the trigger collider feeds the targetter, and the attack or slow affector works
 * from that targetter. The builders capture what they need by value, so none of them refers back
 * to Make's local variables.
 */
#include "content/battle/SandboxTowers.h"

#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"

#include "battle/health/Damager.h"
#include "battle/projectiles/BallisticProjectile.h"
#include "battle/projectiles/LinearProjectile.h"
#include "battle/projectiles/ProjectileHelpers.h"
#include "battle/towers/PassiveAffectors.h"
#include "battle/towers/Tower.h"

#include "core/Poolable.h"

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TowerDefense::Content {

namespace {

using Engine::SceneObject;
using Engine::TemplateRef;
using Engine::Vector3;

// One figure sets both maximum and starting health, so a level starts at full health. The shared
// pointer keeps the record alive for as long as a level or a builder holds it.
std::shared_ptr<Towers::Data::TowerLevelData> LevelData(int32_t cost, int32_t sell,
                                                        int32_t health) {
    auto data = std::make_shared<Towers::Data::TowerLevelData>();
    data->cost = cost;
    data->sell = sell;
    data->maxHealth = data->startingHealth = health;
    return data;
}

// The material takes the object's name, so the object must be named before this call. A new
// material is made per call, so objects do not share one.
void Paint(SceneObject& o, std::shared_ptr<const Engine::Mesh> mesh, Engine::Color color) {
    o.AddComponent<Engine::MeshRenderer>(std::move(mesh),
                                         std::make_shared<Engine::Material>(o.name, color));
}

// Points into the static pair of sides, so the pointer can be stored in templates without anyone
// owning it.
const Core::Health::SimpleAlignment* Player() {
    return &BattleSides::Get().player;
}

// A projectile body: a small sphere on the player's projectile layer, pooled.
SceneObject& ProjectileBody(SceneObject& root, float damage, bool gravity) {
    root.layer = BattleLayers::k_PlayerProjectile;
    root.AddComponent<Engine::SphereCollider>().SetRadius(0.15f);
    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(gravity);
    // Tests the path swept during a physics step and not just its end point; a ball of radius 0.15
    // could otherwise jump past a collider between two steps.
    body.SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
    auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
    damager.damage = damage;
    damager.alignment = Player();
    root.AddComponent<Towers::Projectiles::ContactDestroyer>();
    root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 16;
    Paint(root, Engine::Mesh::Sphere(8), {1, 0.85f, 0.2f});
    return root;
}

// Area damage that comes on top of the direct hit from the Damager. The mask holds the enemy layer
// alone.
void Splash(SceneObject& root, float damage, float range) {
    auto& splash = root.AddComponent<Towers::Projectiles::SplashDamager>();
    splash.damageAmount = damage;
    splash.attackRange = range;
    splash.mask = BattleLayers::Mask(BattleLayers::k_Enemy);
    splash.alignment = Player();
}

// The parts every level shares: TowerLevel, a range trigger, a turret with a muzzle.
struct LevelParts {
    // These refer to parts owned by the scene object, so a LevelParts is for use inside the
    // builder that made it and must not be stored.
    Towers::TowerLevel& level;
    Targetting::Targetter& targetter;
    SceneObject& muzzle;
};

LevelParts Level(SceneObject& root, std::shared_ptr<Towers::Data::TowerLevelData> data,
                 float range) {
    root.layer = BattleLayers::k_Range;
    auto& level = root.AddComponent<Towers::TowerLevel>();
    level.levelData = std::move(data);
    auto& trigger = root.AddComponent<Engine::SphereCollider>();
    trigger.SetRadius(range);
    trigger.SetTrigger(true);
    auto& targetter = root.AddComponent<Targetting::Targetter>();
    // The targetter must be given the same collider that was just made a trigger and sized, since
    // that sphere is the level's range.
    targetter.attachedCollider = &trigger;
    SceneObject& turret = root.CreateChild("Turret");
    turret.transform().SetLocalPosition({0, 1, 0});
    turret.transform().SetLocalScale({0.4f, 0.4f, 0.8f});
    targetter.turret = &turret;
    SceneObject& muzzle = turret.CreateChild("Muzzle");
    // Local to the turret, whose z scale of 0.8 applies here too: 0.8 x 0.8 puts the muzzle 0.64
    // ahead of the turret's centre. Rescaling the turret therefore moves the point shots leave
    // from.
    muzzle.transform().SetLocalPosition({0, 0, 0.8f});
    return {level, targetter, muzzle};
}

// LauncherT decides how the shot leaves and has to suit the projectile template passed in. The
// root is found again through the TowerLevel, so parts must come from a call of Level for the
// object being built.
template <class LauncherT>
Affectors::AttackAffector& Attack(LevelParts& parts, TemplateRef projectile, float fireRate) {
    SceneObject& root = parts.level.sceneObject();
    root.AddComponent<LauncherT>();
    auto& attack = root.AddComponent<Affectors::AttackAffector>();
    attack.projectile = std::move(projectile);
    attack.projectilePoints = {&parts.muzzle};
    attack.epicenter = &root;
    // In shots per second: 4 means one every quarter of a second, 0.5 one every two seconds.
    attack.fireRate = fireRate;
    attack.towerTargetter = &parts.targetter;
    return attack;
}

TemplateRef TowerTemplate(const std::string& name, std::vector<TemplateRef> levels,
                          Core::Utilities::IntVector2 size, Engine::Color color,
                          TemplateHook hook) {
    return Engine::MakeTemplate(name, [=](SceneObject& root) {
        root.layer = BattleLayers::k_Tower;
        auto& tower = root.AddComponent<Towers::Tower>();
        tower.towerName = name;
        tower.levels = levels;
        tower.dimensions = size;
        tower.enemyLayerMask = BattleLayers::Mask(BattleLayers::k_Enemy);
        tower.configuration.alignment = Player();
        // 20 is also the health in the first level's data of each kind, so the two should change
        // together.
        tower.configuration.maxHealth = tower.configuration.startingHealth = 20;
        // Four fifths of the tower's cells: 1 x 1 gives 0.8 by 0.8, and 2 x 2 gives 1.6 by 1.6.
        // The collider, the carved hole and the visible body share this size and a centre 0.5 up,
        // so they stand on the ground and cover the same space; keep the three in step.
        const Vector3 footprint{float(size.x) * 0.8f, 1, float(size.y) * 0.8f};
        auto& box = root.AddComponent<Engine::BoxCollider>();
        box.SetSize(footprint);
        box.SetCenter({0, 0.5f, 0});
        // Agents walk around it; towers side by side close the way between them.
        auto& carve = root.AddComponent<Engine::NavMeshObstacle>();
        carve.size = footprint;
        carve.center = {0, 0.5f, 0};
        carve.carving = true;
        SceneObject& body = root.CreateChild("Body");
        body.transform().SetLocalPosition({0, 0.5f, 0});
        body.transform().SetLocalScale({float(size.x) * 0.8f, 1, float(size.y) * 0.8f});
        Paint(body, Engine::Mesh::Box(), color);
        // Runs last, so the hook sees the finished tower with its body and collider in place.
        if (hook)
            hook(root);
    });
}

} // namespace

SandboxTowers SandboxTowers::Make(TemplateHook hook) {
    SandboxTowers t;

    // The three laser levels share this one beam, so a change to its damage or delay reaches them
    // all. It takes no hook, unlike the rocket and the shell.
    const TemplateRef beam = Engine::MakeTemplate("LaserBeam", [](SceneObject& root) {
        root.AddComponent<Towers::TowerLaunchers::HitscanAttack>().delay = 0.05f;
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 2;
        damager.alignment = Player();
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 16;
    });
    std::vector<TemplateRef> laserLevels;
    // Made once outside the builders and captured, so copies of a laser level share one record.
    // The other kinds call LevelData inside the builder and get a fresh record on each run.
    const std::vector<std::shared_ptr<Towers::Data::TowerLevelData>> laserData = {
        LevelData(20, 10, 20), LevelData(30, 25, 30), LevelData(50, 50, 45)};
    for (size_t i = 0; i < laserData.size(); ++i)
        laserLevels.push_back(
            Engine::MakeTemplate("Laser" + std::to_string(i), [=](SceneObject& root) {
                // Range grows by half a unit per level: 4, 4.5, then 5.
                LevelParts parts = Level(root, laserData[i], 4 + 0.5f * float(i));
                Attack<Towers::TowerLaunchers::HitscanLauncher>(parts, beam, 4);
            }));
    t.laser = TowerTemplate("Laser", laserLevels, {1, 1}, {0.9f, 0.3f, 0.3f}, hook);

    const TemplateRef rocket = Engine::MakeTemplate("Rocket", [hook](SceneObject& root) {
        ProjectileBody(root, 6, false);
        auto& homing =
            root.AddComponent<ActionGameFramework::Projectiles::HomingLinearProjectile>();
        homing.startSpeed = 8;
        homing.acceleration = 6;
        homing.leadTarget = true;
        Splash(root, 3, 1.2f);
        if (hook)
            hook(root);
    });
    std::vector<TemplateRef> rocketLevels;
    for (int i = 0; i < 2; ++i)
        rocketLevels.push_back(
            Engine::MakeTemplate("Rocket" + std::to_string(i), [=](SceneObject& root) {
                // Level 0 costs 40, sells for 20 and has health 20; level 1 gives 50, 40 and 30.
                // Mortar, Emp and Generator repeat this formula, so a change of price for them all
                // has to be made in four places.
                LevelParts parts = Level(root, LevelData(40 + 10 * i, 20 + 20 * i, 20 + 10 * i), 6);
                Attack<Towers::TowerLaunchers::HomingLauncher>(parts, rocket, 1);
            }));
    t.rocket = TowerTemplate("Rocket", rocketLevels, {1, 1}, {0.9f, 0.6f, 0.2f}, hook);

    const TemplateRef shell = Engine::MakeTemplate("Shell", [hook](SceneObject& root) {
        ProjectileBody(root, 4, true);
        auto& ballistic =
            root.AddComponent<ActionGameFramework::Projectiles::BallisticProjectile>();
        // Under a gravity of about 9.8, a launch at 12 carries at most 144 / 9.8, roughly 14.7
        // units over level ground, which is well beyond the mortar's range of 8. A much lower
        // speed would leave targets in range that no arc can reach.
        ballistic.startSpeed = 12;
        ballistic.arcPreference = ActionGameFramework::Helpers::BallisticArcHeight::PreferLow;
        Splash(root, 5, 1.5f);
        if (hook)
            hook(root);
    });
    std::vector<TemplateRef> mortarLevels;
    for (int i = 0; i < 2; ++i)
        mortarLevels.push_back(
            Engine::MakeTemplate("Mortar" + std::to_string(i), [=](SceneObject& root) {
                LevelParts parts = Level(root, LevelData(40 + 10 * i, 20 + 20 * i, 20 + 10 * i), 8);
                Attack<Towers::TowerLaunchers::BallisticLauncher>(parts, shell, 0.5f);
            }));
    t.mortar = TowerTemplate("Mortar", mortarLevels, {2, 2}, {0.5f, 0.5f, 0.6f}, hook);

    std::vector<TemplateRef> empLevels;
    for (int i = 0; i < 2; ++i)
        empLevels.push_back(Engine::MakeTemplate("Emp" + std::to_string(i), [=](SceneObject& root) {
            LevelParts parts = Level(root, LevelData(40 + 10 * i, 20 + 20 * i, 20 + 10 * i), 3);
            auto& slow = root.AddComponent<Affectors::SlowAffector>();
            // The share of speed that remains, so the smaller number slows more: a speed of 4
            // becomes 2 at level 0 and 1.6 at level 1.
            slow.slowFactor = i == 0 ? 0.5f : 0.4f;
            slow.towerTargetter = &parts.targetter;
        }));
    t.emp = TowerTemplate("Emp", empLevels, {1, 1}, {0.3f, 0.6f, 0.95f}, hook);

    std::vector<TemplateRef> generatorLevels;
    for (int i = 0; i < 2; ++i)
        generatorLevels.push_back(
            Engine::MakeTemplate("Generator" + std::to_string(i), [=](SceneObject& root) {
                // Does without the Level helper, as a generator needs no range trigger, targetter
                // or turret; it adds its TowerLevel directly.
                auto& level = root.AddComponent<Towers::TowerLevel>();
                level.levelData = LevelData(40 + 10 * i, 20 + 20 * i, 20 + 10 * i);
                auto& income = root.AddComponent<Affectors::CurrencyAffector>();
                income.currencyGainer.constantCurrencyAddition = 2;
                income.currencyGainer.constantCurrencyGainRate = 2;
            }));
    t.generator = TowerTemplate("Generator", generatorLevels, {1, 1}, {0.95f, 0.85f, 0.3f}, hook);
    return t;
}

} // namespace TowerDefense::Content
