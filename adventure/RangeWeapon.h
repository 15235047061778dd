#pragma once
// A weapon that throws pooled projectiles (a spitter's spit, a grenadier's grenade). It holds 20;
// when every one is in the air, loading and attacking do nothing until one comes back.

#include "adventure/Projectile.h"
#include "core/ObjectPooler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace Adventure {

class RangeWeapon : public Engine::Component {
public:
    static constexpr int k_PoolSize = 20;

    Engine::Vector3 muzzleOffset;
    Engine::TemplateRef projectile;

    /// Takes a projectile from the pool into the muzzle, unless one is there already.
    void LoadProjectile();
    /// Throws the loaded projectile (loading one first) at the target.
    void Attack(Engine::Vector3 target);
    /// The projectile in the muzzle, or null.
    Projectile* loadedProjectile();
    const ObjectPooler<Projectile>& projectilePool() const { return m_ProjectilePool; }

protected:
    void Start() override;

private:
    Engine::Ref<Projectile> m_LoadedProjectile;
    ObjectPooler<Projectile> m_ProjectilePool;
};

} // namespace Adventure
