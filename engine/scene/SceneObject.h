#pragma once
// A node of the scene graph: name, tag, layer, active flag, a Transform and components.
// The world owns every scene object; an object owns its components.

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class World;

class SceneObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~SceneObject() override;

    Transform& transform() { return m_transform; }
    /// A child object in the same world (or inert, under an inert parent).
    SceneObject& CreateChild(std::string childName);
    const Transform& transform() const { return m_transform; }

    /// Adds a component. On a live, active object outside a scene or template build it is
    /// created and enabled at once (OnCreate, OnEnable); otherwise when the object comes to life.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& ref = *component;
        // Component.h defines both.
        Attach(std::move(component), T::template FrameHooksOf<T>(),
               T::template PhysicsHooksOf<T>());
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRetired(*c))
                return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRetired(*c))
                out.push_back(t);
    }
    /// This object first, then its descendants depth first; inactive ones only on request.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : m_transform.children())
            if (T* t = child->sceneObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        GetComponents<T>(out);
        for (Transform* child : m_transform.children())
            child->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->parent())
            if (T* c = t->sceneObject().GetComponent<T>())
                return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Activating brings dormant components to life (OnCreate once, then OnEnable);
    /// deactivating runs OnDisable and stops the routines of the whole subtree.
    void SetActive(bool active);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Destroy() was called on it (or an ancestor); it goes at the end of the frame.
    bool isPendingDestroy() const;
    /// Its scene objects were inert copies made for inspecting a template: no hooks ever run.
    bool isInert() const { return m_world == nullptr; }
    World* world() const { return m_world; }

    std::string ToString() const override { return name + " (SceneObject)"; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class Template;

    SceneObject(World* world, std::string objectName);
    void Attach(std::unique_ptr<Component> component, uint8_t frameHooks, uint8_t physicsHooks);
    static bool IsRetired(const Component& c);
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void RefreshActiveInHierarchy();

    World* m_world;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    uint64_t m_order = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_alive = false;          // brought to life: hooks may run
    bool m_wakeQueued = false;     // waits in the world's list for its build scope to close
    bool m_pendingDestroy = false; // queued for the end of the frame
    bool m_retired = false;        // torn down; memory goes at the end of the frame
    bool m_persistent = false;     // survives scene loads
    std::vector<std::unique_ptr<SceneObject>>* m_inertStore = nullptr; // owner of inert copies
};

} // namespace Engine
