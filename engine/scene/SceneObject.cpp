#include "engine/scene/SceneObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace Engine {

SceneObject::SceneObject(World* world, std::string objectName)
    : name(std::move(objectName)), m_world(world) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::CreateChild(std::string childName) {
    if (m_world)
        return m_world->CreateObject(std::move(childName), &m_transform);
    auto child = std::unique_ptr<SceneObject>(new SceneObject(nullptr, std::move(childName)));
    SceneObject& ref = *child;
    ref.m_inertStore = m_inertStore;
    m_inertStore->push_back(std::move(child));
    ref.m_transform.SetParent(&m_transform, false);
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint8_t frameHooks,
                         uint8_t physicsHooks) {
    Component& c = *component;
    c.m_owner = this;
    c.m_frameHooks = frameHooks;
    c.m_physicsHooks = physicsHooks;
    m_components.push_back(std::move(component));
    if (m_world && !m_retired)
        m_world->OnComponentAttached(c);
}

bool SceneObject::IsRetired(const Component& c) {
    return c.m_retired;
}

bool SceneObject::isPendingDestroy() const {
    return m_pendingDestroy || m_retired;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    bool wasActive = m_activeInHierarchy;
    m_activeSelf = active;
    OnHierarchyActiveMaybeChanged(wasActive);
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_transform.parent();
    m_activeInHierarchy = m_activeSelf && (!parent || parent->sceneObject().m_activeInHierarchy);
}

void SceneObject::OnHierarchyActiveMaybeChanged(bool /*wasActive*/) {
    // Recompute the subtree first, then tell the world about each object that changed, parents
    // before children, so hooks always see settled flags. The changes are listed in one buffer
    // kept for every call (a pooled object switches on and off every few frames): a hook that
    // switches objects itself lists its own changes after ours and takes them off when done.
    thread_local std::vector<std::pair<SceneObject*, bool>> changed;
    const size_t first = changed.size();
    struct Unlist {
        size_t first;
        ~Unlist() { changed.resize(first); }
    } unlist{first};
    auto walk = [&](auto&& self, SceneObject& o) -> void {
        bool before = o.m_activeInHierarchy;
        o.RefreshActiveInHierarchy();
        if (before != o.m_activeInHierarchy)
            changed.emplace_back(&o, o.m_activeInHierarchy);
        for (Transform* c : o.m_transform.children())
            self(self, c->sceneObject());
    };
    walk(walk, *this);
    if (!m_world)
        return;
    const size_t last = changed.size();
    for (size_t i = first; i < last; ++i) {
        const auto [object, nowActive] = changed[i];  // a copy: hooks may grow the buffer
        if (object->m_activeInHierarchy == nowActive) // a hook may have flipped it back
            m_world->OnActiveInHierarchyChanged(*object, nowActive);
    }
}

} // namespace Engine
