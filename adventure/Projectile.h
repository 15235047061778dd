#pragma once
// A pooled projectile of a RangeWeapon: it rests in the weapon's muzzle until Shot.

#include "core/ObjectPooler.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Adventure {

class RangeWeapon;

class Projectile : public Engine::Component, public IPooled<Projectile> {
public:
    virtual void Shot(Engine::Vector3 target, RangeWeapon& shooter) = 0;

    int poolID() const override { return m_PoolID; }
    void SetPoolID(int id) override { m_PoolID = id; }
    ObjectPooler<Projectile>* pool() const override { return m_Pool; }
    void SetPool(ObjectPooler<Projectile>* pool) override { m_Pool = pool; }

protected:
    /// Back to the pool (switched off); a projectile without a pool just switches off.
    void ReturnToPool();

private:
    int m_PoolID = -1;
    ObjectPooler<Projectile>* m_Pool = nullptr; // cleared by the pooler when it goes
};

} // namespace Adventure
