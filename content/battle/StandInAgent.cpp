/*
 * Moves a simple enemy in straight lines, without a navigation mesh. SetNode picks the home base
 * to attack, NavigateTo flags a detour, and Update walks a step per frame, first to the detour and
 * then to the base, where the agent strikes once and removes itself. MakeTemplate puts the agent
 * together with its health, damage, collider and loot.
 */
#include "content/battle/StandInAgent.h"

#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSides.h"

#include "battle/agents/LootDrop.h"
#include "battle/health/DamageZone.h"
#include "battle/health/Damager.h"
#include "battle/level/LevelManager.h"

#include "core/Poolable.h"

#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

#include <limits>

namespace TowerDefense::Content {

void StandInAgent::SetNode(Nodes::Node& node) {
    Agent::SetNode(node);
    // Cleared before the search, so with no level or no live base the agent has no target and
    // Update leaves it standing. The flag is cleared after the base class call, so a waypoint set
    // during that call would be dropped.
    m_Target.Reset();
    m_HasWaypoint = false;
    Level::LevelManager* level = levelManager();
    if (!level)
        return;
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<Level::PlayerHomeBase>& base : level->homeBases)
        if (Level::PlayerHomeBase* b = base.get()) {
            const float d = (b->position() - node.transform().position()).sqrMagnitude();
            // Squared distances sort like real ones: 3 and 4 compare as 9 and 16. The strict test
            // keeps the earlier base on a tie.
            if (d < best) {
                best = d;
                m_Target = b;
            }
        }
}

void StandInAgent::NavigateTo(Engine::Vector3) {
    // Only the flag is kept; Update reads the point from destination().
    m_HasWaypoint = true;
}

void StandInAgent::Update() {
    Level::PlayerHomeBase* base = m_Target.get();
    if (!base || isDead())
        return;
    const Engine::Vector3 here = transform().position();
    if (m_HasWaypoint) {
        Engine::Vector3 to = destination() - here;
        // Height is left out, so the agent keeps its own y and measures its reach on the flat.
        to.y = 0;
        const float distance = to.magnitude();
        if (distance > reach) {
            // At speed 4, a frame of 0.1 seconds moves it 0.4. The cap prevents overshooting, and
            // the distance is above reach here, so with a reach of zero or more the division is
            // never by zero.
            transform().SetPosition(
                here + to * (std::min(distance, speed * Engine::Time::deltaTime()) / distance));
            return;
        }
        // Falls through, so the walk to the base starts in this same frame.
        m_HasWaypoint = false;
    }
    Engine::Vector3 to = base->position() - here;
    to.y = 0;
    const float distance = to.magnitude();
    if (distance > reach) {
        const float step = std::min(distance, speed * Engine::Time::deltaTime());
        transform().SetPosition(here + to * (step / distance));
        return;
    }
    if (auto* damager = GetComponent<ActionGameFramework::Health::Damager>())
        base->TakeDamage(damager->damage, here, configuration.alignmentProvider());
    // Leaves even without a Damager; staying would repeat the hit on the next frame.
    Remove();
}

Engine::TemplateRef StandInAgent::MakeTemplate() {
    return Engine::MakeTemplate("StandInAgent", [](Engine::SceneObject& root) {
        root.layer = BattleLayers::k_Enemy;
        auto& agent = root.AddComponent<StandInAgent>();
        agent.configuration.maxHealth = agent.configuration.startingHealth = 10;
        agent.configuration.alignment = &BattleSides::Get().enemy;
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 1;
        damager.alignment = &BattleSides::Get().enemy;
        // Feet on the ground, aimed at by its middle.
        auto& collider = root.AddComponent<Engine::SphereCollider>();
        collider.SetRadius(0.5f);
        collider.SetCenter({0, 0.5f, 0});
        root.AddComponent<ActionGameFramework::Health::DamageCollider>();
        Engine::SceneObject& middle = root.CreateChild("Middle");
        middle.transform().SetLocalPosition({0, 0.5f, 0});
        agent.targetTransform = &middle;
        middle.AddComponent<Engine::MeshRenderer>(
            Engine::Mesh::Sphere(),
            std::make_shared<Engine::Material>("StandIn", Engine::Color{0.8f, 0.2f, 0.2f, 1}));
        root.AddComponent<Economy::LootDrop>().lootDropped = 2;
        root.AddComponent<Core::Utilities::Poolable>().initialPoolCapacity = 8;
    });
}

} // namespace TowerDefense::Content
