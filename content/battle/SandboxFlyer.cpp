/*
 * Builds the template of the flying enemy: a root object carrying navigation, health, damage,
 * collision, loot and pooling, with a child sphere that serves as both its visible body and its
 * aiming point. One builder function adds the parts in a fixed order, and some of them depend on
 * that order.
 */
#include "content/battle/SandboxFlyer.h"

#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"

#include "battle/agents/FlyingAgent.h"
#include "battle/agents/HomeBaseAttacker.h"
#include "battle/agents/LootDrop.h"
#include "battle/health/DamageZone.h"
#include "battle/health/Damager.h"

#include "core/Poolable.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"

namespace TowerDefense::Content {

Engine::TemplateRef MakeSandboxFlyerTemplate() {
    return Engine::MakeTemplate("SandboxFlyer", [](Engine::SceneObject& root) {
        root.layer = BattleLayers::k_Enemy;
        // Goes on before the flying agent, which looks up its navigation agent when it is created.
        auto& nav = root.AddComponent<Engine::NavMeshAgent>();
        nav.SetSpeed(4);
        nav.SetAcceleration(50);
        nav.SetStoppingDistance(0.75f);
        auto& agent = root.AddComponent<Agents::FlyingAgent>();
        agent.configuration.maxHealth = agent.configuration.startingHealth = 10;
        agent.configuration.alignment = &BattleSides::Get().enemy;
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 1;
        damager.alignment = &BattleSides::Get().enemy;
        // Added after the agent so that it hears the agent's death before the agent goes back to
        // its pool.
        root.AddComponent<Agents::HomeBaseAttacker>();
        auto& collider = root.AddComponent<Engine::SphereCollider>();
        collider.SetRadius(0.5f);
        collider.SetCenter({0, 0.5f, 0});
        root.AddComponent<ActionGameFramework::Health::DamageCollider>();
        // The middle is 0.5 up, level with the collider's centre; with a radius of 0.5 the sphere
        // just touches the ground.
        Engine::SceneObject& middle = root.CreateChild("Middle");
        middle.transform().SetLocalPosition({0, 0.5f, 0});
        agent.targetTransform = &middle;
        middle.AddComponent<Engine::MeshRenderer>(
            Engine::Mesh::Sphere(),
            std::make_shared<Engine::Material>("Flyer", Engine::Color{0.9f, 0.6f, 0.1f, 1}));
        root.AddComponent<Economy::LootDrop>().lootDropped = 2;
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 8;
    });
}

} // namespace TowerDefense::Content
