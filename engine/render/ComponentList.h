#pragma once
// The render system's lists of live components (cameras, renderers, lights, particle systems),
// kept in the order they were enabled. Components add themselves in OnEnable and leave in
// OnDisable, so a list holds exactly the ones that are active and enabled. Entries are Refs, so
// even a missed removal can never be followed to freed memory.
//
// Each component remembers its slot (the member Slot), so leaving is O(1): the slot becomes a
// hole, and the holes are squeezed out, in order, once they are half the list. Tearing down a
// scene of thousands of renderers thus stays linear. Never add or remove while iterating.

#include "engine/scene/Ref.h"

#include <cstddef>
#include <vector>

namespace Engine {

template <class T, size_t T::*Slot> class ComponentList {
public:
    static constexpr size_t k_NoSlot = size_t(-1);

    void Add(T& c) {
        if (c.*Slot != k_NoSlot)
            return;
        c.*Slot = m_items.size();
        m_items.emplace_back(c);
    }
    void Remove(T& c) {
        size_t slot = c.*Slot;
        if (slot == k_NoSlot || slot >= m_items.size())
            return;
        m_items[slot] = Ref<T>();
        c.*Slot = k_NoSlot;
        if (++m_holes * 2 > m_items.size())
            Compact();
    }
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
    size_t size() const { return m_items.size() - m_holes; }

private:
    void Compact() {
        size_t kept = 0;
        for (Ref<T>& r : m_items)
            if (T* t = r.get()) {
                t->*Slot = kept;
                m_items[kept++] = r;
            }
        m_items.resize(kept);
        m_holes = 0;
    }

    std::vector<Ref<T>> m_items;
    size_t m_holes = 0;
};

} // namespace Engine
