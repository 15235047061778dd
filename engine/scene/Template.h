#pragma once
// A named builder of an object tree. Instantiate runs the builder into the active scene and
// brings the copy to life, so every copy wires its own internal references. Inspect gives an
// inert copy, made once, that receives no hooks: for reading a template's fields (costs,
// levels, pool capacities) without spawning it. Templates are compared by identity.
//
// Builders create children with root.CreateChild(name), never with Engine::CreateObject,
// so the same builder serves live copies and the inert one.

#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder)
        : m_name(std::move(name)), m_builder(std::move(builder)) {}
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& name() const { return m_name; }

    /// A live copy at a world placement, under parent when given; inactive on request.
    SceneObject& Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr,
                             bool active = true) const;
    /// A live copy keeping the template's own local placement under parent.
    SceneObject& Instantiate(Transform* parent = nullptr) const;

    /// The inert copy (built on first call).
    const SceneObject& Inspect() const;
    template <class T> const T* InspectComponent() const { return Inspect().GetComponent<T>(); }

private:
    std::string m_name;
    Builder m_builder;
    mutable std::vector<std::unique_ptr<SceneObject>> m_inert;
};

/// Templates live for the program, shared by reference.
using TemplateRef = std::shared_ptr<const Template>;
inline TemplateRef MakeTemplate(std::string name, Template::Builder builder) {
    return std::make_shared<const Template>(std::move(name), std::move(builder));
}

} // namespace Engine
