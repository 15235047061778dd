#pragma once
// PoolManager: the scene's one keeper of template pools (a plain Singleton). The templates
// listed in `poolables` get their pools on the manager's first frame; any other template gets
// one on its first request, which also works before that first frame. Every copy sits under
// the manager's transform with its local placement kept. The pools end with the manager.

#include "core/AutoComponentTemplatePool.h"
#include "core/Poolable.h"
#include "core/Singleton.h"

#include "engine/scene/Template.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Core::Utilities {

class PoolManager : public Singleton<PoolManager> {
public:
    /// Templates (each carrying a Poolable) pooled from the first frame; each listed once.
    std::vector<Engine::TemplateRef> poolables;

    /// A copy from the template's pool (made on demand), its `pool` set. Null (with an error
    /// log) for no template or one without a Poolable.
    Poolable* GetPoolable(const Engine::TemplateRef& poolableTemplate);
    /// Back into the pool it came from.
    void ReturnPoolable(Poolable& poolable);
    /// Puts a new copy under the manager, keeping its local placement.
    void Initialize(const Engine::Ref<Poolable>& poolable);

    bool HasPool(const Engine::Template& tpl) const { return m_Pools.contains(&tpl); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Poolable::Pool> CreatePool(const Engine::TemplateRef& tpl);

    std::unordered_map<const Engine::Template*, std::shared_ptr<Poolable::Pool>> m_Pools;
};

} // namespace Core::Utilities
