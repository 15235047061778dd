#pragma once
// Scene-data listeners that call an operation of a component, skipped once it is destroyed.

#include "engine/Events.h"
#include "engine/Ref.h"

namespace Content::Modes {

/// The operation takes nothing: whatever the event passes is dropped.
template <class T, class... Args>
void WireTo(Engine::BoundEvent<Args...>& event, T& target, void (T::*operation)()) {
    event.AddWiredListener([ref = Engine::Ref<T>(target), operation](Args...) {
        if (T* t = ref.get())
            (t->*operation)();
    });
}

/// The operation takes the control's new value.
template <class T, class V>
void WireTo(Engine::BoundEvent<V>& event, T& target, void (T::*operation)(V)) {
    event.AddWiredListener([ref = Engine::Ref<T>(target), operation](V value) {
        if (T* t = ref.get())
            (t->*operation)(value);
    });
}

} // namespace Content::Modes
