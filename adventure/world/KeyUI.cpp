/*
 * Builds a row of icons from a template and switches each icon's animator to match the inventory.
 * The two halves meet by index: animator i belongs to key name i.
 */
#include "adventure/world/KeyUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Adventure {

void KeyUI::SetInitialKeyCount() {
    if (!keyIconTemplate || m_KeyIconAnimators.size() == keyNames.size())
        return;
    for (size_t i = 0; i < keyNames.size(); ++i) {
        Engine::SceneObject& icon = keyIconTemplate->Instantiate(&transform());
        auto& rect = Engine::UI::RectTransform::Of(icon);
        rect.anchoredPosition = {0, 0};
        rect.sizeDelta = {0, 0};
        // Both anchors move by the same amount, so the icon keeps its anchored width; icon 2 lands
        // 0.082 to the left of icon 0.
        rect.anchorMin.x -= float(i) * k_KeyIconAnchorWidth;
        rect.anchorMax.x -= float(i) * k_KeyIconAnchorWidth;
        Engine::Animator* animator = icon.GetComponentInChildren<Engine::Animator>();
        if (animator) {
            animator->Play("Inactive");
            animator->SetBool("Active", false);
        }
        // Stored even when null, so later icons keep the index of their key name.
        m_KeyIconAnimators.emplace_back(animator);
    }
}

void KeyUI::ChangeKeyUI(InventoryController& inventory) {
    for (size_t i = 0; i < keyNames.size() && i < m_KeyIconAnimators.size(); ++i)
        if (Engine::Animator* animator = m_KeyIconAnimators[i].get())
            animator->SetBool("Active", inventory.HasItem(keyNames[i]));
}

} // namespace Adventure
