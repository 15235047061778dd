#pragma once
// ObjectPooler<T>: a fixed-size pool of the adventure kit. Initialize makes every item up
// front (inactive); GetNew hands out the most recently freed one, activated; Free switches an
// item off and makes it available again. It never grows.
//
// Contract: T is a component implementing IPooled<T>. When every item is in use, GetNew logs a
// warning and returns null, and the caller skips its action. Free of an item that is already
// free, or that belongs elsewhere, is ignored with a warning. Once the pooler is gone its items
// read pool() as null. The pooler is neither copied nor moved (its items point at it).

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Adventure {

template <class T> class ObjectPooler;

/// What an ObjectPooler item keeps: its index in the pooler and the pooler itself.
template <class T> class IPooled {
public:
    virtual int poolID() const = 0;
    virtual void SetPoolID(int id) = 0;
    virtual ObjectPooler<T>* pool() const = 0;
    virtual void SetPool(ObjectPooler<T>* pool) = 0;

protected:
    ~IPooled() = default;
};

template <class T> class ObjectPooler {
public:
    ObjectPooler() = default;
    ~ObjectPooler() { Release(); }
    ObjectPooler(const ObjectPooler&) = delete;
    ObjectPooler& operator=(const ObjectPooler&) = delete;

    /// Every item, by pool id.
    const std::vector<Engine::Ref<T>>& instances() const { return m_Instances; }

    /// Makes count inactive copies of the template, ids 0 to count − 1, all free.
    /// A template without a T logs an error and makes none.
    void Initialize(int count, const Engine::TemplateRef& tpl) {
        static_assert(std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<IPooled<T>, T>,
                      "pooled items are components implementing IPooled");
        Release();
        if (!tpl || !tpl->template InspectComponent<T>()) {
            Engine::Log::Error("[POOL] Template " + (tpl ? tpl->name() : std::string("(none)")) +
                               " has no " + TypeName());
            return;
        }
        std::vector<Engine::SceneObject*> copies;
        for (int i = 0; i < count; ++i)
            copies.push_back(&tpl->Instantiate());
        for (Engine::SceneObject* copy : copies) {
            T* item = copy->GetComponent<T>();
            copy->SetActive(false);
            if (!item)
                continue; // destroyed by its own hooks
            int id = int(m_Instances.size());
            item->SetPoolID(id);
            item->SetPool(this);
            m_Instances.emplace_back(item);
            m_IsFree.push_back(true);
            m_FreeIdx.push_back(id);
        }
    }

    /// The most recently freed item, activated; null (with a warning) when all are in use.
    T* GetNew() {
        while (!m_FreeIdx.empty()) {
            int id = m_FreeIdx.back();
            m_FreeIdx.pop_back();
            m_IsFree[id] = false;
            if (T* item = m_Instances[id].get()) {
                item->sceneObject().SetActive(true);
                return item;
            }
            // Destroyed behind the pooler's back: that id is spent.
        }
        Engine::Log::Warning("[POOL] All " + std::to_string(m_Instances.size()) + " pooled " +
                             TypeName() + " items are in use");
        return nullptr;
    }

    /// Makes the item available again and switches it off.
    void Free(T& obj) {
        const int id = obj.poolID();
        if (obj.pool() != this || id < 0 || id >= int(m_Instances.size()) ||
            m_Instances[id].get() != &obj) {
            Engine::Log::Warning("[POOL] " + obj.ToString() + " does not belong to this pool");
            return;
        }
        if (m_IsFree[id]) {
            Engine::Log::Warning("[POOL] " + obj.ToString() + " is already free");
            return;
        }
        m_IsFree[id] = true;
        m_FreeIdx.push_back(id);
        obj.sceneObject().SetActive(false);
    }

private:
    static std::string TypeName() { return Engine::TypeNameOf(typeid(T)); }

    // Items outlive a pooler that is re-initialised or destroyed; they stop pointing at it.
    void Release() {
        for (const Engine::Ref<T>& ref : m_Instances)
            if (T* item = ref.get(); item && item->pool() == this)
                item->SetPool(nullptr);
        m_Instances.clear();
        m_IsFree.clear();
        m_FreeIdx.clear();
    }

    std::vector<Engine::Ref<T>> m_Instances;
    std::vector<bool> m_IsFree;
    std::vector<int> m_FreeIdx; // a stack: the most recently freed id is reused first
};

} // namespace Adventure
