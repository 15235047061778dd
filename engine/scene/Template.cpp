/*
 * Runs a stored builder either on a fresh root in the current world or, once, on an inert root
 * kept in m_inert for reading.
 */
#include "engine/scene/Template.h"

#include "engine/scene/Hooks.h"
#include "engine/scene/World.h"

namespace Engine {

Template::~Template() {
    // Children first is not needed: inert objects never touch their relatives when freed.
    m_inert.clear();
}

SceneObject& Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent,
                                   bool active) const {
    World& world = World::current();
    // Opened before the root exists, so the copy comes to life only when the scope closes, after
    // the builder, the placement and the active flag are done.
    World::BuildScope scope(world);
    SceneObject& root = world.CreateObject(m_name, parent);
    HookAccess::Guard("template builder " + m_name, [&] { m_builder(root); });
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (!active)
        root.SetActive(false);
    return root;
}

SceneObject& Template::Instantiate(Transform* parent) const {
    World& world = World::current();
    World::BuildScope scope(world);
    SceneObject& root = world.CreateObject(m_name, parent);
    HookAccess::Guard("template builder " + m_name, [&] { m_builder(root); });
    return root;
}

const SceneObject& Template::Inspect() const {
    if (m_inert.empty()) {
        m_inert.push_back(std::unique_ptr<SceneObject>(new SceneObject(nullptr, m_name)));
        SceneObject& root = *m_inert.front();
        // Set before the builder runs, because CreateChild on an object without a world stores the
        // child there and hands the store on to it.
        root.m_inertStore = &m_inert;
        HookAccess::Guard("template builder " + m_name, [&] { m_builder(root); });
    }
    return *m_inert.front();
}

} // namespace Engine
