#pragma once
// HostedPool<Host>: the shared part of the pools whose items live in the scene (components or
// scene objects). An available item's scene object is inactive; a handed-out one is active.
// New items are switched off as they are made, so every copy sees its enable hook, then its
// disable hook, once at creation.

#include "core/Pool.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <type_traits>

namespace Core::Utilities {

template <class Host> class HostedPool : public Pool<Engine::Ref<Host>> {
    using Base = Pool<Engine::Ref<Host>>;

public:
    using Base::Get;
    using typename Base::Callback;
    using typename Base::Factory;
    using typename Base::Item;

    /// Grows here, not in Pool's constructor, so new items reach this class's AddNewElement.
    HostedPool(Factory factory, Callback reset, int initialCapacity)
        : Base(std::move(factory), std::move(reset), 0) {
        if (initialCapacity > 0)
            this->Grow(initialCapacity);
    }
    explicit HostedPool(Factory factory) : HostedPool(std::move(factory), nullptr, 0) {}
    HostedPool(Factory factory, int initialCapacity)
        : HostedPool(std::move(factory), nullptr, initialCapacity) {}

    /// The base hand-out (the reset sees the item still inactive), then activated.
    Item Get(const Callback& resetOverride) override {
        Item item = Base::Get(resetOverride);
        if (Engine::SceneObject* o = HostObject(item))
            o->SetActive(true);
        return item;
    }

protected:
    void ReturnToPoolInternal(const Item& element) override {
        if (Engine::SceneObject* o = HostObject(element))
            o->SetActive(false);
        Base::ReturnToPoolInternal(element);
    }

    Item AddNewElement() override {
        Item item = Base::AddNewElement();
        if (Engine::SceneObject* o = HostObject(item))
            o->SetActive(false);
        return item;
    }

    static Engine::SceneObject* HostObject(const Item& item) {
        Host* host = item.get();
        if constexpr (std::is_base_of_v<Engine::SceneObject, Host>)
            return host;
        else
            return host ? &host->sceneObject() : nullptr;
    }
};

} // namespace Core::Utilities
