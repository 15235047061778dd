/*
 * Detects hits by sweeping spheres instead of using trigger callbacks. BeginAttack records where
 * each attack point is, FixedUpdate casts from there to the new position and records that, and
 * CheckDamage filters each collider, plays the feedback and sends the hit. The swing stays live
 * until EndAttack clears the flag, which may happen in the middle of a step as a result of a hit.
 */
#include "adventure/MeleeWeapon.h"

#include "adventure/Damageable.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Adventure {

using Engine::Vector3;

namespace {
// Shared by every melee weapon: sweeps run one at a time on the main thread.
std::array<Engine::RaycastHit, 32> s_RaycastHitCache;
} // namespace

void MeleeWeapon::OnCreate() {
    if (!hitParticleTemplate)
        return;
    // All sparks are made up front, so a hit only repositions and restarts one of them.
    for (auto& slot : m_ParticlesPool) {
        Engine::SceneObject& spark = hitParticleTemplate->Instantiate();
        if (auto* particles = spark.GetComponentInChildren<Engine::ParticleSystem>()) {
            particles->Stop();
            slot = particles;
        }
    }
}

void MeleeWeapon::OnDestroy() {
    // The sparks are roots of their own, so they go with the weapon explicitly.
    for (auto& slot : m_ParticlesPool)
        if (Engine::ParticleSystem* particles = slot.get())
            Engine::Destroy(particles->transform().root().sceneObject());
}

Vector3 MeleeWeapon::WorldPosition(const AttackPoint& point) const {
    const Engine::SceneObject* root = point.attackRoot.get();
    if (!root)
        return transform().TransformPoint(point.offset);
    const Engine::Transform& t = root->transform();
    // The offset is turned and scaled by the root, then added to its position.
    return t.position() + t.TransformVector(point.offset);
}

void MeleeWeapon::BeginAttack(bool thowingAttack) {
    if (RandomAudioPlayer* audio = attackAudio.get())
        audio->PlayRandomClip();
    m_IsThrowingHit = thowingAttack;
    m_InAttack = true;
    // Old positions have to go, or the first sweep would start where the last swing ended.
    m_PreviousPos.clear();
    for (const AttackPoint& point : attackPoints)
        m_PreviousPos.push_back(WorldPosition(point));
}

void MeleeWeapon::FixedUpdate() {
    if (!m_InAttack)
        return;
    // The second bound matters if points are added during a swing: they have no recorded position
    // until the next BeginAttack.
    for (size_t i = 0; i < attackPoints.size() && i < m_PreviousPos.size(); ++i) {
        const AttackPoint& point = attackPoints[i];
        const Vector3 position = WorldPosition(point);
        Vector3 movement = position - m_PreviousPos[i];
        // A cast needs a direction, and a nearly zero movement gives none that can be relied on.
        if (movement.magnitude() < 0.001f)
            movement = Vector3::forward() * 0.0001f; // a still sphere still finds overlaps
        // Swept backwards from where the point was, over the whole step's path.
        const int hits = Engine::Physics::SphereCastNonAlloc(
            m_PreviousPos[i], point.radius, movement.normalized(), s_RaycastHitCache,
            movement.magnitude(), Engine::Physics::k_AllLayers,
            Engine::QueryTriggerInteraction::Ignore);
        for (int h = 0; h < hits; ++h)
            if (Engine::Collider* collider = s_RaycastHitCache[h].collider)
                CheckDamage(*collider, point);
        // Stored even when the swing has just ended; BeginAttack replaces it anyway.
        m_PreviousPos[i] = position;
        // Colliders already found for this point are still processed; only the remaining points
        // are dropped.
        if (!m_InAttack)
            break; // a hit ended the swing (the wielder was interrupted)
    }
}

void MeleeWeapon::CheckDamage(Engine::Collider& other, const AttackPoint& point) {
    Damageable* damageable = other.GetComponent<Damageable>();
    if (!damageable)
        return;
    // Compares scene objects, so the wielder's own body in the path of the sweep is ignored.
    if (&damageable->sceneObject() == m_Owner.get())
        return;
    // Tests one bit per layer: a collider on layer 9 needs bit 9, value 512, in targetLayers.
    if ((targetLayers & (1u << other.sceneObject().layer)) == 0)
        return;

    // The sound and the sparks do not depend on the outcome of ApplyDamage, so a hit refused by
    // the arc or the window still shows them.
    if (RandomAudioPlayer* audio = hitAudio.get()) {
        const Engine::Renderer* renderer = other.GetComponent<Engine::Renderer>();
        // Looks on the collider's object first, then among its children, for the material that
        // selects the sound bank.
        if (!renderer)
            renderer = other.GetComponentInChildren<Engine::Renderer>();
        if (renderer)
            audio->PlayRandomClip(renderer->sharedMaterial().get(), 0);
        else
            audio->PlayRandomClip();
    }

    DamageMessage data;
    data.amount = damage;
    data.damager = Engine::Ref<Engine::Component>(this);
    data.direction = m_Direction;
    // The hit arc is judged from where the wielder stands; the weapon's own position serves only
    // when there is no owner.
    data.damageSource = m_Owner ? m_Owner->transform().position() : transform().position();
    data.throwing = m_IsThrowingHit;
    data.stopCamera = false;
    damageable->ApplyDamage(data);

    if (hitParticleTemplate) {
        if (Engine::ParticleSystem* spark = m_ParticlesPool[m_CurrentParticle].get()) {
            const Engine::SceneObject* root = point.attackRoot.get();
            spark->transform().SetPosition(root ? root->transform().position()
                                                : transform().position());
            spark->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
            spark->Play();
        }
        // Goes round the pool, 9 being followed by 0, so the eleventh hit restarts the first
        // spark. It advances even past an empty slot.
        m_CurrentParticle = (m_CurrentParticle + 1) % PARTICLE_COUNT;
    }
}

} // namespace Adventure
