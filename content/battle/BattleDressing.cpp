/*
 * Finds agents, towers and shots that have come into play and gives them their extra visuals. Late
 * in each frame it scans the world's active objects, gathers those without dressing, and dresses
 * them once the scan is over. The dressing is its own marker: a trail on a shot, a health
 * visualizer below an agent or tower, so no record of finished objects is kept. After that, events
 * do the work: a shot's firing clears its trail, and an agent's hit moves one shared spark system
 * to the point of damage.
 */
#include "content/battle/BattleDressing.h"

#include "battle/agents/Agent.h"
#include "battle/agents/FlyingAgent.h"
#include "battle/health/HealthVisualizer.h"
#include "battle/projectiles/IProjectile.h"
#include "battle/towers/Tower.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace TowerDefense::Content {

namespace {

using Engine::SceneObject;

// One side of a bar: a pivot at an end of the bar holding a box that reaches toward the other
// end, so scaling the pivot shortens the box from that end.
SceneObject& BarPart(SceneObject& bar, const char* name, float pivotX, Engine::Color color) {
    // The box is shifted back by the pivot's offset, so at full scale it is centred on the bar.
    // With pivotX -0.5 it spans -0.5 to 0.5; scaling the pivot to 0.25 along x leaves -0.5 to
    // -0.25, with the left end fixed.
    SceneObject& pivot = bar.CreateChild(name);
    pivot.transform().SetLocalPosition({pivotX, 0, 0});
    SceneObject& box = pivot.CreateChild("Box");
    box.transform().SetLocalPosition({-pivotX, 0, 0});
    box.transform().SetLocalScale({1, 0.22f, 0.02f});
    box.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Box(),
                                           std::make_shared<Engine::Material>(name, color));
    return pivot;
}

SceneObject& Piece(SceneObject& parent, const char* name, std::shared_ptr<const Engine::Mesh> mesh,
                   Engine::Vector3 at, Engine::Vector3 size, Engine::Color color) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(size);
    o.AddComponent<Engine::MeshRenderer>(std::move(mesh),
                                         std::make_shared<Engine::Material>(name, color));
    return o;
}

// A crown per kind of tower, so each reads at a glance whatever its body's colour.
void CrownTower(SceneObject& tower, const std::string& kind) {
    using Engine::Mesh;
    // The kind is matched against the tower's name as text, so a renamed tower loses its crown. A
    // name not listed here gets no crown, but Dress still gives it a health bar.
    if (kind == "Laser") {
        Piece(tower, "Emitter", Mesh::Cylinder(), {0, 1.35f, 0}, {0.18f, 0.35f, 0.18f},
              {0.95f, 0.95f, 1, 1});
        Piece(tower, "Lens", Mesh::Sphere(12), {0, 1.75f, 0}, {0.3f, 0.3f, 0.3f},
              {1, 0.3f, 0.35f, 1});
    } else if (kind == "Rocket") {
        Piece(tower, "Nose", Mesh::Cone(), {0, 1.4f, 0}, {0.45f, 0.45f, 0.45f},
              {0.95f, 0.95f, 0.95f, 1});
    } else if (kind == "Mortar") {
        Piece(tower, "Barrel", Mesh::Cylinder(), {0, 1.25f, 0}, {0.9f, 0.25f, 0.9f},
              {0.25f, 0.25f, 0.3f, 1});
    } else if (kind == "Emp") {
        Piece(tower, "Coil", Mesh::Sphere(12), {0, 1.4f, 0}, {0.6f, 0.6f, 0.6f},
              {0.6f, 0.9f, 1, 1});
    } else if (kind == "Generator") {
        Piece(tower, "Coin", Mesh::Cylinder(), {0, 1.3f, 0}, {0.6f, 0.06f, 0.6f},
              {1, 0.8f, 0.15f, 1});
    }
}

// Wings for what flies, a dark helmet for what walks.
void MarkAgent(SceneObject& agent, bool flies) {
    using Engine::Mesh;
    if (flies)
        Piece(agent, "Wings", Mesh::Box(), {0, 0.55f, 0}, {1.5f, 0.06f, 0.35f},
              {0.95f, 0.95f, 0.9f, 1});
    else
        Piece(agent, "Helmet", Mesh::Cone(), {0, 1.15f, 0}, {0.7f, 0.6f, 0.7f},
              {0.2f, 0.12f, 0.1f, 1});
}

void AddHealthBar(SceneObject& object, Core::Health::DamageableBehaviour& health, float height,
                  float width) {
    SceneObject& bar = object.CreateChild("HealthBar");
    bar.SetActive(false); // comes to life with its references set
    bar.transform().SetLocalPosition({0, height, 0});
    // The parts are built for a bar one unit long, so this one factor sets the length and keeps
    // the proportions: at 1.4 the bar is about 0.31 high.
    bar.transform().SetLocalScale({width, width, width});
    auto& visualizer = bar.AddComponent<ActionGameFramework::Health::HealthVisualizer>();
    visualizer.damageableBehaviour = &health;
    // The two parts hang from opposite ends so that they can share the length. With health scaled
    // to 0.7 and the lost part to 0.3, both end at 0.2 and meet without a gap.
    visualizer.healthBar = &BarPart(bar, "Health", -0.5f, {0.30f, 0.90f, 0.35f, 1});
    visualizer.backgroundBar = &BarPart(bar, "Lost", 0.5f, {0.85f, 0.15f, 0.15f, 1});
    bar.SetActive(true);
    // Both parts are built at full length and overlap, so the bar is put in its full-health state
    // right away instead of waiting for the first damage.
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
    // A system that does not loop emits nothing by itself; particles come from Emit, as in the hit
    // handler in Dress.
    fx.emissionRate = loop ? 30.0f : 0.0f;
    fx.startLifetime = 0.45f;
    fx.startSpeed = 3;
    fx.startSize = 0.18f;
    fx.startColor = color;
    fx.coneAngle = 60;
    fx.gravityModifier = 0.5f;
    // Room for 25 hits of 8 sparks within one lifetime of 0.45 seconds.
    fx.maxParticles = 200;
    return fx;
}

void BattleDressing::OnCreate() {
    m_HitSparks = &Sparks(sceneObject(), "HitSparks", {1, 0.85f, 0.3f, 1}, false);
}

void BattleDressing::LateUpdate() {
    // Dressing adds objects, so the new ones are gathered first; the list is kept to spare a
    // frame's allocation.
    m_Fresh.clear();
    // Inactive objects are passed over, so a pooled copy is dressed in the first frame it is found
    // active. The pointers gathered here are used and dropped within the same call.
    Engine::World::current().ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy())
            return;
        // The projectile test comes first, in the same order as in Dress. If the two disagreed, an
        // object could be gathered for one kind of dressing and given another, and then be
        // gathered again next frame.
        if (o.GetComponent<ActionGameFramework::Projectiles::IProjectile>()) {
            if (!o.GetComponent<Engine::TrailRenderer>())
                m_Fresh.push_back(&o);
        } else if (o.GetComponent<Agents::Agent>() || o.GetComponent<Towers::Tower>()) {
            // The flag extends the search to inactive children, so a bar that is switched off
            // still counts and no second one is added.
            if (!o.GetComponentInChildren<ActionGameFramework::Health::HealthVisualizer>(true))
                m_Fresh.push_back(&o);
        }
    });
    for (SceneObject* o : m_Fresh)
        Dress(*o);
    m_Fresh.clear();
}

// Adds parts and subscriptions without looking for earlier ones, so it must run once per object;
// the tests in LateUpdate see to that.
void BattleDressing::Dress(SceneObject& object) {
    if (auto* shot = object.GetComponent<ActionGameFramework::Projectiles::IProjectile>()) {
        auto& trail = object.AddComponent<Engine::TrailRenderer>();
        trail.time = 0.25f;
        trail.startWidth = 0.18f;
        trail.endWidth = 0;
        trail.startColor = {1, 0.9f, 0.5f, 0.9f};
        trail.endColor = {1, 0.5f, 0.2f, 0};
        Engine::Ref<Engine::TrailRenderer> ref(trail);
        // The handler holds a Ref and checks it, so firing does nothing if the trail is gone.
        shot->fired().Subscribe(trail, [ref] {
            if (Engine::TrailRenderer* t = ref.get())
                t->Clear();
        });
        return;
    }
    if (auto* tower = object.GetComponent<Towers::Tower>()) {
        CrownTower(object, tower->towerName);
        AddHealthBar(object, *tower, 2.1f, 1.4f);
        return;
    }
    if (auto* agent = object.GetComponent<Agents::Agent>()) {
        MarkAgent(object, object.GetComponent<Agents::FlyingAgent>() != nullptr);
        AddHealthBar(object, *agent, 1.6f, 1.4f);
        // Counts objects, not appearances: a pooled agent that comes back is already dressed and
        // does not add to it.
        ++m_DressedAgents;
        agent->hit.Subscribe(*this, [this](const Core::Health::HitInfo& info) {
            Engine::ParticleSystem* sparks = m_HitSparks.get();
            // Healing and hits that change nothing give no sparks: 10 to 7 passes, while 10 to 10
            // and 7 to 10 return here.
            if (!sparks || !(info.healthChangeInfo.newHealth < info.healthChangeInfo.oldHealth))
                return;
            // The shared system has to be moved before it emits, or the burst would start where
            // the previous hit was.
            sparks->transform().SetPosition(info.damagePoint);
            sparks->Emit(sparksPerHit);
        });
    }
}

} // namespace TowerDefense::Content
