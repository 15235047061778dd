#pragma once
// The thrown projectiles. A grenade flies a ballistic arc to its target, ignores collisions for
// its first 0.2 s of flight (so it clears its thrower) and explodes when its fuse runs out; a
// Spit with a negative fuse explodes at its first contact. The explosion hurts every damageable
// within its radius, returns the projectile to its pool and shows the effect on the ground.
//
// The clock starts at Shot, not when the projectile is loaded: one held in the muzzle never
// explodes in the hand.

#include "adventure/Ballistics.h"
#include "adventure/Projectile.h"
#include "adventure/RandomAudioPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace Adventure {

class GrenadierGrenade : public Projectile {
public:
    ShotType shotType = ShotType::HIGHEST_SHOT;
    float projectileSpeed = 10;
    int damageAmount = 1;
    uint32_t damageMask = 0;
    float explosionRadius = 1;
    /// Seconds of flight before it explodes; 0 or less: no fuse.
    float explosionTimer = 3;
    Engine::TemplateRef explosionVFX;
    bool vfxOnGround = false;
    Engine::Ref<RandomAudioPlayer> explosionPlayer, bouncePlayer;

    void Shot(Engine::Vector3 target, RangeWeapon& shooter) override;
    void Explosion();

    bool fired() const { return m_Fired; }
    float sinceFired() const { return m_SinceFired; }
    Engine::ParticleSystem* vfxInstance() const { return m_VFXInstance.get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Rigidbody> m_RigidBody;
    Engine::Ref<Engine::ParticleSystem> m_VFXInstance;
    Engine::Ref<RangeWeapon> m_Shooter;
    uint32_t m_EnvironmentLayer = 0;
    float m_SinceFired = 0;
    bool m_Fired = false;
};

/// A grenade that bursts on contact when its fuse is negative.
class Spit : public GrenadierGrenade {
protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

} // namespace Adventure
