#pragma once
// Pool<T>: a growable pool of reusable items made by a factory. Get hands out the most
// recently returned item (growing by one when none is available); Return takes an item back.
//
// Invariant: every item the pool made is either handed out or available, once.
// Membership and availability are kept in a hash table, so Get, Return and Contains are O(1)
// whatever the pool's size.
//
// Contract: T is copyable, comparable with == and hashable with std::hash. Items that are
// Engine::Ref and found destroyed are dropped from the pool with a warning instead of being
// handed out or returned. A derived pool that overrides AddNewElement grows in its own
// constructor (a base constructor would reach the base version of the virtual).
//
// Errors raised to the caller: InvalidArgumentError for a missing factory ("factory"),
// InvalidOperationError "Failed to grow pool" and "Trying to return an item to a pool that
// does not contain it: <item>, <pool>".

#include "core/PoolItem.h"

#include "engine/platform/Errors.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Core::Utilities {

template <class T> class Pool {
public:
    using Item = T;
    using Factory = std::function<T()>;
    /// A callback taking an item: a reset on hand-out, a pre-return or an initializer.
    using Callback = std::function<void(const T&)>;

    Pool(Factory factory, Callback reset, int initialCapacity)
        : m_Factory(std::move(factory)), m_Reset(std::move(reset)) {
        if (!m_Factory)
            throw Engine::InvalidArgumentError("Value cannot be null.", "factory");
        if (initialCapacity > 0)
            Grow(initialCapacity);
    }
    explicit Pool(Factory factory) : Pool(std::move(factory), nullptr, 0) {}
    Pool(Factory factory, int initialCapacity)
        : Pool(std::move(factory), nullptr, initialCapacity) {}
    virtual ~Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    /// Get with the pool's own reset.
    T Get() { return Get(m_Reset); }
    /// Takes the last available item (growing by one if none), calls resetOverride on it when
    /// given, and hands it out.
    virtual T Get(const Callback& resetOverride) {
        for (;;) {
            if (m_Available.empty())
                Grow(1);
            if (m_Available.empty())
                throw Engine::InvalidOperationError("Failed to grow pool");
            T item = std::move(m_Available.back());
            m_Available.pop_back();
            if (!PoolItem::IsLive(item)) {
                Drop(item);
                continue;
            }
            m_Members.find(item)->second = false;
            if (resetOverride)
                resetOverride(item);
            return item;
        }
    }

    /// Whether this pool made the item.
    bool Contains(const T& item) const { return m_Members.contains(item); }

    /// Takes a handed-out item back; an item from elsewhere, or one already back, is an error.
    void Return(const T& item) {
        auto it = m_Members.find(item);
        if (it == m_Members.end() || it->second)
            throw Engine::InvalidOperationError(
                "Trying to return an item to a pool that does not contain it: " +
                PoolItem::Text(item) + ", " + ToString());
        if (!PoolItem::IsLive(item)) {
            Drop(item);
            return;
        }
        ReturnToPoolInternal(item);
    }

    void ReturnAll() { ReturnAll(nullptr); }
    /// Returns every handed-out item in creation order, calling preReturn on each first.
    void ReturnAll(const Callback& preReturn) {
        const std::vector<T> all = m_All; // preReturn may get, return or grow
        for (const T& item : all) {
            if (!IsHandedOut(item))
                continue;
            if (preReturn && PoolItem::IsLive(item))
                preReturn(item);
            if (!IsHandedOut(item))
                continue;
            if (PoolItem::IsLive(item))
                ReturnToPoolInternal(item);
            else
                Drop(item);
        }
    }

    /// Makes amount new items, all available.
    void Grow(int amount) {
        for (int i = 0; i < amount; ++i)
            AddNewElement();
    }

    /// An empty item: the placeholder factory of pools that install their own later.
    static T DummyFactory() { return T{}; }

    int count() const { return int(m_All.size()); }
    int availableCount() const { return int(m_Available.size()); }

    virtual std::string ToString() const { return Engine::TypeNameOf(typeid(*this)); }

protected:
    /// Makes the item available again. Only for items this pool handed out.
    virtual void ReturnToPoolInternal(const T& element) {
        auto it = m_Members.find(element);
        if (it == m_Members.end() || it->second)
            return;
        it->second = true;
        m_Available.push_back(element);
    }

    /// Makes one item with the factory and keeps it available. A factory that gives no live
    /// item (or one the pool already has) adds nothing.
    virtual T AddNewElement() {
        T item = m_Factory();
        if (PoolItem::IsLive(item) && m_Members.emplace(item, true).second) {
            m_All.push_back(item);
            m_Available.push_back(item);
        }
        return item;
    }

    /// Template pools install their factory once their own members exist.
    void SetFactory(Factory factory) { m_Factory = std::move(factory); }

private:
    bool IsHandedOut(const T& item) const {
        auto it = m_Members.find(item);
        return it != m_Members.end() && !it->second;
    }

    // A destroyed item leaves the pool for good; linear, but only on this rare path.
    void Drop(const T& item) {
        Engine::Log::Warning("[POOL] A pooled item was destroyed outside " + ToString() +
                             "; it leaves the pool");
        m_Members.erase(item);
        std::erase(m_All, item);
        std::erase(m_Available, item);
    }

    Factory m_Factory;
    const Callback m_Reset;
    std::vector<T> m_Available;
    std::vector<T> m_All;
    std::unordered_map<T, bool> m_Members; // item -> available
};

} // namespace Core::Utilities
