#pragma once
// TemplatePool<HostPool>: a hosted pool whose items are fresh copies of a template,
// instantiated in the active scene and handed to an optional initializer once each.
// A template without the pooled component logs an error and yields no item, so a Get on an
// empty pool then fails with "Failed to grow pool".

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#include <type_traits>

namespace Core::Utilities {

template <class HostPool> class TemplatePool : public HostPool {
public:
    using typename HostPool::Callback;
    using typename HostPool::Item;
    using Host = std::remove_cvref_t<decltype(*std::declval<Item>().get())>;

    TemplatePool(Engine::TemplateRef tpl, Callback initialize, Callback reset, int initialCapacity)
        : HostPool(&HostPool::DummyFactory, std::move(reset), 0), m_Template(std::move(tpl)),
          m_Initialize(std::move(initialize)) {
        this->SetFactory([this] { return TemplateFactory(); });
        // No class below overrides AddNewElement, so growing here reaches the hosted one.
        if (initialCapacity > 0)
            this->Grow(initialCapacity);
    }
    explicit TemplatePool(Engine::TemplateRef tpl)
        : TemplatePool(std::move(tpl), nullptr, nullptr, 0) {}
    TemplatePool(Engine::TemplateRef tpl, int initialCapacity)
        : TemplatePool(std::move(tpl), nullptr, nullptr, initialCapacity) {}
    TemplatePool(Engine::TemplateRef tpl, Callback initialize, int initialCapacity)
        : TemplatePool(std::move(tpl), std::move(initialize), nullptr, initialCapacity) {}

    const Engine::TemplateRef& templateRef() const { return m_Template; }

protected:
    /// A new copy of the template, initialized when an initializer was given.
    Item TemplateFactory() {
        if (!m_Template) {
            Engine::Log::Error("[POOL] " + this->ToString() + " has no template");
            return Item();
        }
        Engine::SceneObject& copy = m_Template->Instantiate();
        Item item;
        if constexpr (std::is_base_of_v<Engine::SceneObject, Host>)
            item = Item(&copy);
        else
            item = Item(copy.GetComponent<Host>());
        if (!item) {
            Engine::Log::Error("[POOL] Template " + m_Template->name() + " has no " +
                               Engine::TypeNameOf(typeid(Host)));
            Engine::DestroyImmediate(copy);
            return item;
        }
        if (m_Initialize)
            m_Initialize(item);
        return item;
    }

private:
    const Engine::TemplateRef m_Template;
    const Callback m_Initialize;
};

} // namespace Core::Utilities
