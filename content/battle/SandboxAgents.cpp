#include "content/battle/SandboxAgents.h"

#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"

#include "battle/agents/AttackingAgent.h"
#include "battle/agents/FlyingAgent.h"
#include "battle/agents/HomeBaseAttacker.h"
#include "battle/agents/LootDrop.h"
#include "battle/health/DamageZone.h"
#include "battle/health/Damager.h"
#include "battle/towers/AttackAffector.h"
#include "battle/towers/Launcher.h"

#include "core/Poolable.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

namespace TowerDefense::Content {

namespace {

using Engine::SceneObject;

constexpr float k_AttackRange = 2.5f;

// The navigation agent comes first: the agent looks it up when it is created.
void Navigation(SceneObject& root) {
    root.layer = BattleLayers::k_Enemy;
    auto& nav = root.AddComponent<Engine::NavMeshAgent>();
    nav.SetSpeed(4);
    nav.SetAcceleration(50);
    nav.SetStoppingDistance(0.75f);
}

// Everything the two kinds share, added after the agent itself so that the home-base attacker
// hears the agent's death before the agent goes back to its pool. Returns its middle.
SceneObject& Body(SceneObject& root, Agents::Agent& agent, const char* name, Engine::Color color) {
    const Core::Health::SimpleAlignment* enemy = &BattleSides::Get().enemy;
    agent.configuration.maxHealth = agent.configuration.startingHealth = 10;
    agent.configuration.alignment = enemy;
    auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
    damager.damage = 1;
    damager.alignment = enemy;
    root.AddComponent<Agents::HomeBaseAttacker>();
    // Feet on the ground, aimed at by its middle.
    auto& collider = root.AddComponent<Engine::SphereCollider>();
    collider.SetRadius(0.5f);
    collider.SetCenter({0, 0.5f, 0});
    root.AddComponent<ActionGameFramework::Health::DamageCollider>();
    SceneObject& middle = root.CreateChild("Middle");
    middle.transform().SetLocalPosition({0, 0.5f, 0});
    agent.targetTransform = &middle;
    middle.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Sphere(),
                                              std::make_shared<Engine::Material>(name, color));
    root.AddComponent<Economy::LootDrop>().lootDropped = 2;
    root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 8;
    return middle;
}

// A bite: one hit of 2 on the tower, a tenth of a second after the launch.
Engine::TemplateRef BiteTemplate() {
    return Engine::MakeTemplate("Bite", [](SceneObject& root) {
        root.AddComponent<Towers::TowerLaunchers::HitscanAttack>().delay = 0.1f;
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 2;
        damager.alignment = &BattleSides::Get().enemy;
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 8;
    });
}

} // namespace

Engine::TemplateRef MakeSandboxWalkerTemplate(TemplateHook hook) {
    const Engine::TemplateRef bite = BiteTemplate();
    return Engine::MakeTemplate("SandboxWalker", [bite, hook](SceneObject& root) {
        Navigation(root);
        auto& agent = root.AddComponent<Agents::AttackingAgent>();
        SceneObject& middle = Body(root, agent, "Walker", {0.8f, 0.2f, 0.2f});
        // Its eyes for towers, on a child the agent moves to where its blocked path ends. They
        // are on the enemy projectiles' layer, which meets towers but no enemies: a crowd of
        // walkers would otherwise see each other, a trigger pair for every two of them.
        SceneObject& eyes = root.CreateChild("Targetter");
        eyes.layer = BattleLayers::k_EnemyProjectile;
        auto& range = eyes.AddComponent<Engine::SphereCollider>();
        range.SetRadius(k_AttackRange);
        range.SetTrigger(true);
        auto& targetter = eyes.AddComponent<Targetting::Targetter>();
        targetter.attachedCollider = &range;
        root.AddComponent<Towers::TowerLaunchers::HitscanLauncher>();
        auto& attack = root.AddComponent<Affectors::AttackAffector>();
        attack.projectile = bite;
        attack.projectilePoints = {&middle};
        attack.epicenter = &root;
        attack.fireRate = 2;
        attack.towerTargetter = &targetter;
        if (hook)
            hook(root);
    });
}

Engine::TemplateRef MakeSandboxFlyerTemplate(TemplateHook hook) {
    return Engine::MakeTemplate("SandboxFlyer", [hook](SceneObject& root) {
        Navigation(root);
        auto& agent = root.AddComponent<Agents::FlyingAgent>();
        Body(root, agent, "Flyer", {0.9f, 0.6f, 0.1f});
        if (hook)
            hook(root);
    });
}

} // namespace TowerDefense::Content
