#pragma once
// Singleton<T>: a component type of which one instance at a time is reachable through
// instance(). The first one created registers; a later copy, created while the first lives,
// destroys its whole scene object (at the end of the frame) and never registers.
//
// Contract: T derives from Singleton<T>. A T that overrides OnCreate or OnDestroy calls this
// class's version first. The slot is a weak reference, so a destroyed instance reads as absent
// and a world that ends (destroying every object) leaves nothing behind for the next one.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace Core::Utilities {

template <class T> class Singleton : public Engine::Component {
public:
    /// The registered instance, or null.
    static T* instance() { return s_Instance.get(); }
    /// True while a registered instance exists and has not been destroyed.
    static bool instanceExists() { return s_Instance.get() != nullptr; }

protected:
    Singleton() = default;

    void OnCreate() override {
        if (instanceExists() && instance() != this) {
            Engine::Destroy(sceneObject());
            return;
        }
        s_Instance = Engine::Ref<T>(static_cast<T*>(this));
    }

    void OnDestroy() override {
        // A destroyed duplicate leaves the registration alone.
        if (s_Instance.get() == this)
            s_Instance.Reset();
    }

private:
    static inline Engine::Ref<T> s_Instance;
};

} // namespace Core::Utilities
