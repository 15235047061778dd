#pragma once
// A page of the main menu, and the weak handle by which the menu and its stack hold pages.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <concepts>

namespace Core::UI {

class IMainMenuPage {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// True once the page's use is over (a window answered, a chest emptied, a name bought):
    /// going back passes it by instead of showing it again.
    virtual bool IsSpent() const { return false; }

protected:
    ~IMainMenuPage() = default;
};

/// A page component held weakly: reads as empty once the page is destroyed. Two handles are
/// equal when they name the same component.
class PageRef {
public:
    PageRef() = default;
    template <class T>
    requires std::derived_from<T, Engine::Component> && std::derived_from<T, IMainMenuPage>
    PageRef(T* page) : m_component(page) {}
    template <class T>
    requires std::derived_from<T, Engine::Component> && std::derived_from<T, IMainMenuPage>
    PageRef(T& page) : m_component(&page) {}

    IMainMenuPage* get() const {
        Engine::Component* c = m_component.get();
        return c ? dynamic_cast<IMainMenuPage*>(c) : nullptr;
    }
    Engine::Component* component() const { return m_component.get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const PageRef& other) const { return m_component == other.m_component; }

private:
    Engine::Ref<Engine::Component> m_component;
};

} // namespace Core::UI
