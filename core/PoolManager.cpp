/*
 * Maps each template's address to one shared pool, filled from two sides: Start walks the listed
 * templates, and GetPoolable adds a pool on a first request. Both build through CreatePool, whose
 * initializer puts new copies under this transform. Handed-out copies refer to their pool only
 * weakly, so clearing the map in OnDestroy lets the pools go.
 */
#include "core/PoolManager.h"

#include "engine/platform/Log.h"

#include <unordered_set>

namespace Core::Utilities {

Poolable* PoolManager::GetPoolable(const Engine::TemplateRef& poolableTemplate) {
    if (!poolableTemplate) {
        Engine::Log::Error("[POOL] No template to take a pooled copy of");
        return nullptr;
    }
    // This shared_ptr keeps the pool alive through Get, even if a hook run there empties m_Pools.
    std::shared_ptr<Poolable::Pool> owner;
    if (auto it = m_Pools.find(poolableTemplate.get()); it != m_Pools.end()) {
        owner = it->second;
    } else {
        owner = CreatePool(poolableTemplate);
        if (!owner)
            return nullptr;
        // A copy's own hooks may have asked for this template meanwhile; keep the first pool.
        owner = m_Pools.try_emplace(poolableTemplate.get(), owner).first->second;
    }
    Engine::Ref<Poolable> item = owner->Get();
    if (!item)
        return nullptr; // destroyed by its own enable hook
    item->pool = owner;
    return item.get();
}

void PoolManager::ReturnPoolable(Poolable& poolable) {
    poolable.ReturnToPool();
}

void PoolManager::Initialize(const Engine::Ref<Poolable>& poolable) {
    if (Poolable* p = poolable.get())
        p->transform().SetParent(&transform(), false);
}

void PoolManager::Start() {
    std::unordered_set<const Engine::Template*> listed;
    for (const Engine::TemplateRef& tpl : poolables) {
        if (!tpl)
            continue;
        if (!listed.insert(tpl.get()).second) {
            Engine::Log::Warning("[POOL] Template " + tpl->name() +
                                 " is listed twice in the pool manager; it gets one pool");
            continue;
        }
        if (m_Pools.contains(tpl.get()))
            continue; // an earlier request made it already
        // Making the copies can run hooks that request this same template; try_emplace then keeps
        // the pool they made.
        if (auto created = CreatePool(tpl))
            m_Pools.try_emplace(tpl.get(), std::move(created));
    }
}

void PoolManager::OnDestroy() {
    Singleton<PoolManager>::OnDestroy();
    m_Pools.clear();
}

std::shared_ptr<Poolable::Pool> PoolManager::CreatePool(const Engine::TemplateRef& tpl) {
    // Read from the template itself, so the starting size is known before the pool makes a copy.
    const Poolable* marker = tpl->InspectComponent<Poolable>();
    if (!marker) {
        Engine::Log::Error("[POOL] Template " + tpl->name() + " has no Poolable");
        return nullptr;
    }
    return std::make_shared<Poolable::Pool>(
        tpl, [this](const Engine::Ref<Poolable>& p) { Initialize(p); }, nullptr,
        marker->initialPoolCapacity);
}

} // namespace Core::Utilities
