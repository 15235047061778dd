#pragma once
// Ref<T>: a weak reference to a scene object or component that reads as empty once the target
// is destroyed. Keep these across frames, never raw pointers.
//
// Equality is identity: two Refs are equal when they were set to the same object, whether it
// still lives or not (so a Ref is a stable key in hashed containers); a pointer compares the
// same way. Whether the target lives is asked with `if (ref)` or get(); `ref == nullptr` does
// not compile, since it reads as either question. Dereferencing an empty Ref is a bug (asserted in
// debug builds): test it first, or use get().

#include "engine/scene/Object.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <type_traits>

namespace Engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target), m_id(target ? target->id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null when it was never set or has been destroyed.
    T* get() const { return m_ptr && Object::Resolve(m_id) ? m_ptr : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Set once, whatever became of the target since; tells "never set" from "destroyed".
    bool wasSet() const { return !m_id.isNull(); }
    ObjectId id() const { return m_id; }
    void Reset() { *this = Ref(); }

    bool operator==(const Ref& o) const { return m_id == o.m_id; }
    /// Identity with a live object (a null pointer matches only a Ref never set).
    bool operator==(const T* p) const { return m_id == (p ? p->id() : ObjectId{}); }
    bool operator==(std::nullptr_t) const = delete; // ask liveness with `if (ref)` or `!ref`

private:
    T* Checked() const {
        T* target = get();
        assert(target && "dereferenced an empty or destroyed Ref");
        return target;
    }

    T* m_ptr = nullptr;
    ObjectId m_id;
};

} // namespace Engine

template <class T> struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()((uint64_t(r.id().index) << 32) | r.id().generation);
    }
};
