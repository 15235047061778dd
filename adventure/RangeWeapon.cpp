/*
 * Moves projectiles from a pool filled in Start to the muzzle and on to a target. LoadProjectile
 * parents one to the weapon, Attack detaches and throws it, and ReturnToPool gives it back, or
 * just hides one that has no pool.
 */
#include "adventure/RangeWeapon.h"

#include "engine/scene/SceneObject.h"

namespace Adventure {

void Projectile::ReturnToPool() {
    if (ObjectPooler<Projectile>* p = pool())
        p->Free(*this);
    else
        sceneObject().SetActive(false);
}

void RangeWeapon::Start() {
    m_ProjectilePool.Initialize(k_PoolSize, projectile);
}

Projectile* RangeWeapon::loadedProjectile() {
    // One that went back to the pool while waiting (it exploded in the muzzle) is not loaded.
    Projectile* loaded = m_LoadedProjectile.get();
    if (loaded && !loaded->sceneObject().activeSelf()) {
        m_LoadedProjectile.Reset();
        loaded = nullptr;
    }
    return loaded;
}

void RangeWeapon::LoadProjectile() {
    if (loadedProjectile())
        return;
    Projectile* next = m_ProjectilePool.GetNew();
    if (!next)
        return;
    Engine::Transform& t = next->transform();
    t.SetParent(&transform(), false);
    // A reused projectile may still carry the pose of its last flight, so both local values are
    // set anew.
    t.SetLocalPosition(muzzleOffset);
    t.SetLocalRotation(Engine::Quaternion::identity());
    m_LoadedProjectile = next;
}

void RangeWeapon::Attack(Engine::Vector3 target) {
    LoadProjectile();
    Projectile* shot = loadedProjectile();
    if (!shot)
        return;
    // Cleared before the throw, so the next load takes another projectile instead of the one in
    // flight.
    m_LoadedProjectile.Reset();
    shot->transform().SetParent(nullptr, true);
    shot->Shot(target, *this);
}

} // namespace Adventure
