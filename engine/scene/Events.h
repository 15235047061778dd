#pragma once
// Two kinds of callback lists.
//
// BoundEvent<Args...>: the list a scene builder wires (those listeners stay for the object's
// life) plus listeners added by code, which RemoveAllListeners removes. Invoke walks a snapshot,
// so a listener added during a call runs from the next call on. Wiring a target and one of its
// methods is the safe form for scene data: the engine holds the target weakly and the call does
// nothing once the target is destroyed.
//
// Event<Args...>: a multicast callback raised in registration order from a snapshot; a
// listener removed or destroyed by an earlier listener of the same raise is not called. Every
// subscription has exactly one lifetime:
//   - Subscribe(fn) returns a Subscription token (move-only): the listener lives until the token
//     is destroyed or reset. For code that is not a scene object.
//   - Subscribe(owner, fn) and Subscribe(target, &T::Method) tie the listener to a scene object
//     or component: it lives until that object is destroyed. Nothing needs keeping; the returned
//     Connection only ends it earlier (Disconnect is safe after the event or owner is gone).

#include "engine/scene/Hooks.h"
#include "engine/scene/Ref.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;

struct ListenerId {
    uint64_t value = 0;
    bool operator==(const ListenerId&) const = default;
};

namespace detail {
/// Calls `method` of the target behind `ref` (with the event's arguments, or none when the
/// method takes none); nothing once the target is gone.
template <class T, class Method> auto TargetCall(Ref<T> ref, Method method) {
    // Decided on the method alone, so the branch not taken is never instantiated.
    return [ref, method](auto&&... args) {
        if (T* t = ref.get()) {
            if constexpr (std::is_invocable_v<Method, T*>)
                (t->*method)();
            else
                (t->*method)(std::forward<decltype(args)>(args)...);
        }
    };
}
} // namespace detail

template <class... Args> class BoundEvent {
public:
    using Fn = std::function<void(Args...)>;

    /// A listener wired by scene data: survives RemoveAllListeners.
    void AddWiredListener(Fn fn) { Edit().push_back({std::move(fn), true, ++m_nextId}); }
    /// Wires a method of `target`, taking the event's arguments or none; the engine holds the
    /// target weakly, so an invoke after the target is destroyed does nothing.
    template <class T, class... P>
    requires std::is_base_of_v<Object, T> &&
        (sizeof...(P) == 0 ||
         std::is_invocable_v<void (T::*)(P...), T*,
                             Args...>)void AddWiredListener(T& target, void (T::*method)(P...)) {
        AddWiredListener(Fn(detail::TargetCall(Ref<T>(target), method)));
    }
    /// A wired listener that calls fn with fixed arguments (a button that passes a level index).
    template <class... Fixed>
    void AddWiredListenerWith(std::function<void(Fixed...)> fn, Fixed... fixed) {
        AddWiredListener([fn = std::move(fn), fixed...](Args...) { fn(fixed...); });
    }
    ListenerId AddListener(Fn fn) {
        Edit().push_back({std::move(fn), false, ++m_nextId});
        return {m_nextId};
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(Edit(), [&](const Entry& e) { return !e.wired && e.id == id.value; });
    }
    /// Removes the listeners added by code; the wired ones stay.
    void RemoveAllListeners() {
        std::erase_if(Edit(), [](const Entry& e) { return !e.wired; });
    }
    int listenerCount() const { return m_entries ? static_cast<int>(m_entries->size()) : 0; }
    /// Listeners added by code (the ones RemoveAllListeners removes).
    int codeListenerCount() const {
        return m_entries ? static_cast<int>(std::count_if(m_entries->begin(), m_entries->end(),
                                                          [](const Entry& e) { return !e.wired; }))
                         : 0;
    }

    void Invoke(Args... args) {
        if (!m_entries)
            return;
        // The list is copied on write, so holding it here is the snapshot.
        std::shared_ptr<const std::vector<Entry>> snapshot = m_entries;
        for (const Entry& e : *snapshot)
            HookAccess::Guard("event listener", [&] { e.fn(args...); });
    }

private:
    struct Entry {
        Fn fn;
        bool wired;
        uint64_t id;
    };
    std::vector<Entry>& Edit() {
        if (!m_entries)
            m_entries = std::make_shared<std::vector<Entry>>();
        else if (m_entries.use_count() > 1)
            m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
        return *m_entries;
    }
    std::shared_ptr<std::vector<Entry>> m_entries;
    uint64_t m_nextId = 0;
};

template <class... Args> class Event {
    struct Entry {
        std::function<void(Args...)> fn;
        ObjectId owner; // null: lives as long as its token
        bool hasOwner = false;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

public:
    /// The lifetime of a listener added by Subscribe(fn): it ends when this token is destroyed
    /// or reset. Move-only.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& o) noexcept {
            Reset();
            m_entry = std::move(o.m_entry);
            return *this;
        }
        ~Subscription() { Reset(); }
        void Reset() {
            if (auto e = m_entry.lock())
                e->removed = true;
            m_entry.reset();
        }
        bool isActive() const {
            auto e = m_entry.lock();
            return e && !e->removed;
        }

    private:
        friend class Event;
        explicit Subscription(EntryPtr e) : m_entry(e) {}
        std::weak_ptr<Entry> m_entry;
    };

    /// Names a listener tied to an owner; keeping it is optional. Copyable; does nothing once
    /// the listener, its owner or the event is gone.
    class Connection {
    public:
        Connection() = default;
        void Disconnect() {
            if (auto e = m_entry.lock())
                e->removed = true;
            m_entry.reset();
        }
        bool isConnected() const {
            auto e = m_entry.lock();
            return e && Live(*e);
        }

    private:
        friend class Event;
        explicit Connection(const EntryPtr& e) : m_entry(e) {}
        std::weak_ptr<Entry> m_entry;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// A listener that lives as long as the returned token.
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        auto e = std::make_shared<Entry>(Entry{std::move(fn), {}, false, false});
        Edit().push_back(e);
        return Subscription(e);
    }
    /// A listener that lives as long as `owner`: never called once the owner is destroyed.
    Connection Subscribe(const Object& owner, std::function<void(Args...)> fn) {
        auto e = std::make_shared<Entry>(Entry{std::move(fn), owner.id(), true, false});
        Edit().push_back(e);
        return Connection(e);
    }
    /// A method of `target` (taking the event's arguments or none), as long as the target lives.
    template <class T, class... P>
    requires std::is_base_of_v<Object, T> &&
        (sizeof...(P) == 0 || std::is_invocable_v<void (T::*)(P...), T*, Args...>)Connection
        Subscribe(T& target, void (T::*method)(P...)) {
        return Subscribe(target,
                         std::function<void(Args...)>(detail::TargetCall(Ref<T>(target), method)));
    }

    bool hasListeners() const {
        return m_entries && std::any_of(m_entries->begin(), m_entries->end(),
                                        [](const EntryPtr& e) { return Live(*e); });
    }

    /// Calls the live listeners in registration order. The list is copied on write, so the one
    /// held here is a snapshot: listeners added during the raise run from the next raise on.
    void Raise(Args... args) {
        if (!m_entries)
            return;
        if (m_entries.use_count() == 1)
            std::erase_if(*m_entries, [](const EntryPtr& e) { return !Live(*e); });
        std::shared_ptr<const std::vector<EntryPtr>> snapshot = m_entries;
        for (const EntryPtr& e : *snapshot)
            if (Live(*e))
                HookAccess::Guard("event listener", [&] { e->fn(args...); });
    }

private:
    static bool Live(const Entry& e) {
        return !e.removed && (!e.hasOwner || Object::Resolve(e.owner) != nullptr);
    }
    std::vector<EntryPtr>& Edit() {
        if (!m_entries)
            m_entries = std::make_shared<std::vector<EntryPtr>>();
        else if (m_entries.use_count() > 1)
            m_entries = std::make_shared<std::vector<EntryPtr>>(*m_entries);
        return *m_entries;
    }
    std::shared_ptr<std::vector<EntryPtr>> m_entries;
};

} // namespace Engine
