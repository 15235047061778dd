#include "content/battle/BattleDressing.h"

#include "battle/agents/Agent.h"
#include "battle/health/HealthVisualizer.h"
#include "battle/projectiles/IProjectile.h"
#include "battle/towers/Tower.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

#include <vector>

namespace TowerDefense::Content {

namespace {

using Engine::SceneObject;

// One side of a bar: a pivot at an end of the bar holding a box that reaches toward the other
// end, so scaling the pivot shortens the box from that end.
SceneObject& BarPart(SceneObject& bar, const char* name, float pivotX, Engine::Color color) {
    SceneObject& pivot = bar.CreateChild(name);
    pivot.transform().SetLocalPosition({pivotX, 0, 0});
    SceneObject& box = pivot.CreateChild("Box");
    box.transform().SetLocalPosition({-pivotX, 0, 0});
    box.transform().SetLocalScale({1, 0.22f, 0.02f});
    box.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Box(),
                                           std::make_shared<Engine::Material>(name, color));
    return pivot;
}

void AddHealthBar(SceneObject& object, Core::Health::DamageableBehaviour& health, float height,
                  float width) {
    SceneObject& bar = object.CreateChild("HealthBar");
    bar.SetActive(false); // comes to life with its references set
    bar.transform().SetLocalPosition({0, height, 0});
    bar.transform().SetLocalScale({width, width, width});
    auto& visualizer = bar.AddComponent<ActionGameFramework::Health::HealthVisualizer>();
    visualizer.damageableBehaviour = &health;
    visualizer.healthBar = &BarPart(bar, "Health", -0.5f, {0.30f, 0.90f, 0.35f, 1});
    visualizer.backgroundBar = &BarPart(bar, "Lost", 0.5f, {0.85f, 0.15f, 0.15f, 1});
    bar.SetActive(true);
    visualizer.UpdateHealth(1);
}

} // namespace

Engine::ParticleSystem& Sparks(SceneObject& parent, const char* name, Engine::Color color,
                               bool loop) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition({0, 0.6f, 0});
    o.transform().SetEulerAngles({-90, 0, 0}); // upward
    auto& fx = o.AddComponent<Engine::ParticleSystem>();
    fx.playOnAwake = false;
    fx.loop = loop;
    fx.duration = 0.3f;
    fx.emissionRate = loop ? 30.0f : 0.0f;
    fx.startLifetime = 0.45f;
    fx.startSpeed = 3;
    fx.startSize = 0.18f;
    fx.startColor = color;
    fx.coneAngle = 60;
    fx.gravityModifier = 0.5f;
    fx.maxParticles = 200;
    return fx;
}

void BattleDressing::OnCreate() {
    m_HitSparks = &Sparks(sceneObject(), "HitSparks", {1, 0.85f, 0.3f, 1}, false);
}

void BattleDressing::LateUpdate() {
    std::vector<SceneObject*> fresh;
    Engine::World::current().ForEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && !o.GetComponent<Engine::TrailRenderer>() &&
            !o.GetComponentInChildren<ActionGameFramework::Health::HealthVisualizer>(true) &&
            (o.GetComponent<Agents::Agent>() || o.GetComponent<Towers::Tower>() ||
             o.GetComponent<ActionGameFramework::Projectiles::IProjectile>()))
            fresh.push_back(&o);
    });
    for (SceneObject* o : fresh)
        Dress(*o);
}

void BattleDressing::Dress(SceneObject& object) {
    if (auto* shot = object.GetComponent<ActionGameFramework::Projectiles::IProjectile>()) {
        auto& trail = object.AddComponent<Engine::TrailRenderer>();
        trail.time = 0.25f;
        trail.startWidth = 0.18f;
        trail.endWidth = 0;
        trail.startColor = {1, 0.9f, 0.5f, 0.9f};
        trail.endColor = {1, 0.5f, 0.2f, 0};
        Engine::Ref<Engine::TrailRenderer> ref(trail);
        shot->fired().Subscribe(trail, [ref] {
            if (Engine::TrailRenderer* t = ref.get())
                t->Clear();
        });
        return;
    }
    if (auto* tower = object.GetComponent<Towers::Tower>()) {
        AddHealthBar(object, *tower, 1.8f, 1.4f);
        return;
    }
    if (auto* agent = object.GetComponent<Agents::Agent>()) {
        AddHealthBar(object, *agent, 1.5f, 1.4f);
        ++m_DressedAgents;
        agent->hit.Subscribe(*this, [this](const Core::Health::HitInfo& info) {
            Engine::ParticleSystem* sparks = m_HitSparks.get();
            if (!sparks || !(info.healthChangeInfo.newHealth < info.healthChangeInfo.oldHealth))
                return;
            sparks->transform().SetPosition(info.damagePoint);
            sparks->Emit(sparksPerHit);
        });
    }
}

} // namespace TowerDefense::Content
