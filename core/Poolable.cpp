/*
 * Chooses between the manager's pools and plain Instantiate and Destroy. The weak pool reference
 * set at hand-out decides the way back, and ReturnToPool locks it so the pool lives through the
 * return.
 */
#include "core/Poolable.h"

#include "core/PoolManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace Core::Utilities {

Engine::SceneObject* Poolable::TryGetPoolable(const Engine::TemplateRef& tpl) {
    if (!tpl) {
        Engine::Log::Error("[POOL] No template to copy");
        return nullptr;
    }
    if (tpl->InspectComponent<Poolable>() && PoolManager::instanceExists()) {
        Poolable* item = PoolManager::instance()->GetPoolable(tpl);
        // A null from the manager is passed on; no plain copy is made instead.
        return item ? &item->sceneObject() : nullptr;
    }
    return &tpl->Instantiate();
}

void Poolable::TryPool(Engine::SceneObject& object) {
    Poolable* poolable = object.GetComponent<Poolable>();
    // A copy made by plain Instantiate was never given a pool, so it is destroyed even if it
    // carries a Poolable.
    if (poolable && !poolable->pool.expired() && PoolManager::instanceExists())
        poolable->Repool();
    else
        Engine::Destroy(object);
}

void Poolable::Repool() {
    if (PoolManager* manager = PoolManager::instance())
        transform().SetParent(&manager->transform(), false);
    ReturnToPool();
}

void Poolable::ReturnToPool() {
    std::shared_ptr<Pool> owner = pool.lock();
    if (!owner) {
        Engine::Log::Error("[POOL] " + ToString() + " has no pool to return to");
        return;
    }
    owner->Return(Engine::Ref<Poolable>(this));
}

} // namespace Core::Utilities
