#pragma once
// Scene-wide lookups over the current world's live, active objects, in creation order.

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <string_view>
#include <vector>

namespace Engine {

/// First enabled component of type T on an active object, or null.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::current().ForEachObject([&](SceneObject& o) {
        if (found || o.isPendingDestroy() || (!includeInactive && !o.activeInHierarchy()))
            return;
        if (T* t = o.GetComponent<T>())
            found = t;
    });
    return found;
}

template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    World::current().ForEachObject([&](SceneObject& o) {
        if (!o.isPendingDestroy() && (includeInactive || o.activeInHierarchy()))
            o.GetComponents<T>(out);
    });
}

/// First active object with that name (a path "a/b" walks from a root object), or null.
SceneObject* FindObject(std::string_view nameOrPath);
SceneObject* FindWithTag(std::string_view tag);
void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out);

} // namespace Engine
