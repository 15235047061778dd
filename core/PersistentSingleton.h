#pragma once
// PersistentSingleton<T>: a Singleton<T> whose scene object survives scene loads. The object is
// marked in either case; a rejected duplicate is still destroyed at the end of its first frame.

#include "core/Singleton.h"

namespace Core::Utilities {

template <class T> class PersistentSingleton : public Singleton<T> {
protected:
    PersistentSingleton() = default;

    void OnCreate() override {
        Singleton<T>::OnCreate();
        Engine::DontDestroyOnLoad(this->sceneObject());
    }
};

} // namespace Core::Utilities
