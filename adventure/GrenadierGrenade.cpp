/*
 * Runs one projectile through repeated lives. OnCreate fetches the body and builds the effect
 * once, OnEnable holds the body still and resets the clock, and Shot releases it. From then on
 * FixedUpdate watches the flight time, and Explosion deals the damage and gives the projectile
 * back. OnEnable has to come before Shot in each life, as it clears the fired state.
 */
#include "adventure/GrenadierGrenade.h"

#include "adventure/Damageable.h"
#include "adventure/RangeWeapon.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <array>

namespace Adventure {

using Engine::Vector3;

namespace {
// Caps one explosion at 32 colliders.
std::array<Engine::Collider*, 32> s_ExplosionHitCache;
constexpr float k_LaunchGrace = 0.2f; // seconds before a thrown grenade may collide
} // namespace

void GrenadierGrenade::OnCreate() {
    m_EnvironmentLayer = Engine::LayerMask::GetMask({"Environment"});
    m_RigidBody = GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* body = m_RigidBody.get())
        body->SetDetectCollisions(false);
    if (explosionVFX) {
        Engine::SceneObject& vfx = explosionVFX->Instantiate();
        m_VFXInstance = vfx.GetComponentInChildren<Engine::ParticleSystem>();
        // Switched off only after the particle system has been found; Explosion switches it on.
        vfx.SetActive(false);
    }
}

void GrenadierGrenade::OnDestroy() {
    // The effect and a detached explosion sound live outside the grenade: they go with it.
    if (Engine::ParticleSystem* vfx = m_VFXInstance.get())
        Engine::Destroy(vfx->transform().root().sceneObject());
    if (RandomAudioPlayer* player = explosionPlayer.get())
        if (!player->transform().IsChildOf(transform()))
            Engine::Destroy(player->sceneObject());
}

void GrenadierGrenade::OnEnable() {
    if (Engine::Rigidbody* body = m_RigidBody.get()) {
        body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Discrete);
        // While kinematic, the body is not moved by gravity or forces as it waits in the muzzle;
        // Shot lifts this.
        body->SetKinematic(true);
    }
    m_SinceFired = 0;
    m_Fired = false;
}

void GrenadierGrenade::Shot(Vector3 target, RangeWeapon& shooter) {
    m_Shooter = &shooter;
    m_SinceFired = 0;
    m_Fired = true;
    const Vector3 position = transform().position();
    if (Engine::Rigidbody* body = m_RigidBody.get()) {
        // Must come before the velocity and torque, which do not drive a kinematic body.
        body->SetKinematic(false);
        body->SetVelocity(LaunchVelocity(shotType, target - position, Engine::Physics::gravity(),
                                         projectileSpeed));
        body->AddRelativeTorque(Vector3::right() * -5500);
        // Switched off again at every shot, because an earlier flight of the same pooled grenade
        // may have left detection on.
        body->SetDetectCollisions(false);
    }
    const Vector3 facing = target - position;
    // A target less than 0.0001 units away gives no usable direction, so the old rotation stays.
    if (facing.sqrMagnitude() > 1e-8f)
        transform().SetRotation(Engine::Quaternion::LookRotation(facing));
}

void GrenadierGrenade::FixedUpdate() {
    if (!m_Fired)
        return;
    m_SinceFired += Engine::Time::deltaTime();
    // Detection is tested first so that it is switched on once per flight, not at every later
    // step.
    if (m_SinceFired > k_LaunchGrace)
        if (Engine::Rigidbody* body = m_RigidBody.get(); body && !body->detectCollisions())
            body->SetDetectCollisions(true);
    // With a timer of 3, the first step past 3 s of flight sets it off.
    if (explosionTimer > 0 && m_SinceFired > explosionTimer)
        Explosion();
}

void GrenadierGrenade::OnCollisionEnter(const Engine::Collision&) {
    if (RandomAudioPlayer* player = bouncePlayer.get())
        player->PlayRandomClip();
}

void Spit::OnCollisionEnter(const Engine::Collision& collision) {
    GrenadierGrenade::OnCollisionEnter(collision);
    // The fired test keeps a loaded Spit from bursting in the muzzle. A timer of -1 bursts here,
    // while a timer of 0 has neither a fuse nor a contact burst.
    if (explosionTimer < 0 && fired())
        Explosion();
}

void GrenadierGrenade::Explosion() {
    const Vector3 position = transform().position();
    if (RandomAudioPlayer* player = explosionPlayer.get()) {
        // Detached so the sound outlives the grenade, and moved here for every explosion.
        player->transform().SetParent(nullptr, true);
        // After the first explosion the player no longer follows the grenade, so it has to be
        // placed by hand.
        player->transform().SetPosition(position);
        player->PlayRandomClip();
    }

    const int count = Engine::Physics::OverlapSphereNonAlloc(
        position, explosionRadius, s_ExplosionHitCache, int32_t(damageMask));
    for (int i = 0; i < count; ++i) {
        Engine::Collider* other = s_ExplosionHitCache[i];
        Damageable* d = other ? other->sceneObject().GetComponentInChildren<Damageable>() : nullptr;
        if (!d)
            continue;
        DamageMessage message;
        message.damager = Engine::Ref<Engine::Component>(this);
        message.amount = damageAmount;
        message.damageSource = position;
        message.throwing = true;
        // A damageable reached through two colliders gets two calls, but once the first is
        // accepted the second finds it invulnerable.
        d->ApplyDamage(message);
    }

    // Cleared so that FixedUpdate cannot explode the same flight twice.
    m_Fired = false;
    ReturnToPool();

    Vector3 effectPosition = position;
    Vector3 up = Vector3::up();
    if (vfxOnGround) {
        Engine::RaycastHit hit;
        // If no ground lies within 100 units below, the effect stays at the explosion point with
        // world up.
        if (Engine::Physics::Raycast(position, Vector3::down(), hit, 100,
                                     int32_t(m_EnvironmentLayer))) {
            // Raised 0.1 along the surface normal: on flat ground at height 0 the effect sits at
            // 0.1.
            effectPosition = hit.point + hit.normal * 0.1f;
            up = hit.normal;
        }
    }
    if (Engine::ParticleSystem* vfx = m_VFXInstance.get()) {
        Engine::Transform& t = vfx->transform().root();
        t.SetPosition(effectPosition);
        t.SetRotation(Engine::Quaternion::FromToRotation(Vector3::up(), up));
        vfx->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        // The object has to be active before Play, since it is inactive until the first explosion.
        t.sceneObject().SetActive(true);
        vfx->Play(true);
    }
}

} // namespace Adventure
