#pragma once
// The render system's lists of live components (cameras, renderers, lights, particle systems),
// kept in the order they were enabled. Components add themselves in OnEnable and leave in
// OnDisable, so a list holds exactly the ones that are active and enabled; entries are Refs,
// so even a missed removal can never be followed to freed memory.

#include "engine/Ref.h"

#include <algorithm>
#include <vector>

namespace Engine {

template <class T> class ComponentList {
public:
    void Add(T& c) { m_items.emplace_back(c); }
    void Remove(T& c) { std::erase(m_items, Ref<T>(c)); }
    template <class Fn> void ForEach(Fn&& fn) const {
        for (const Ref<T>& r : m_items)
            if (T* t = r.get())
                fn(*t);
    }
    /// The first that satisfies pred, or null.
    template <class Pred> T* FindFirst(Pred&& pred) const {
        for (const Ref<T>& r : m_items)
            if (T* t = r.get(); t && pred(*t))
                return t;
        return nullptr;
    }
    size_t size() const { return m_items.size(); }

private:
    std::vector<Ref<T>> m_items;
};

} // namespace Engine
