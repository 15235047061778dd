#pragma once
// A row of key icons, one per key name, lit while the inventory holds that key. The icons are
// made on the first frame, each shifted left by 0.041 of the parent's width.

#include "adventure/world/Inventory.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Adventure {

class KeyUI : public Engine::Component {
public:
    static constexpr float k_KeyIconAnchorWidth = 0.041f;

    Engine::TemplateRef keyIconTemplate;
    std::vector<std::string> keyNames;

    static KeyUI* Instance() { return s_Instance.get(); }

    /// Makes the icons, all unlit (unless icons for exactly that many names exist already).
    void SetInitialKeyCount();
    /// Lights the icon of each key the inventory holds.
    void ChangeKeyUI(InventoryController& inventory);
    const std::vector<Engine::Ref<Engine::Animator>>& icons() const { return m_KeyIconAnimators; }

protected:
    void OnCreate() override { s_Instance = this; }
    void Start() override { SetInitialKeyCount(); }

private:
    std::vector<Engine::Ref<Engine::Animator>> m_KeyIconAnimators;
    static inline Engine::Ref<KeyUI> s_Instance;
};

} // namespace Adventure
