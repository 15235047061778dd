/*
 * Builds one heart per maximum hit point in a coroutine, then switches hearts by index when told
 * of a change. It does not watch the damageable itself, so something has to call ChangeHitPointUI.
 */
#include "adventure/HealthUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Adventure {

void HealthUI::Start() {
    StartRoutine(BuildIcons());
}

Engine::Routine HealthUI::BuildIcons() {
    if (!representedDamageable || !healthIconTemplate)
        co_return;
    co_await Engine::NextFrame{};
    // Fetched after the wait, as the damageable may have gone meanwhile.
    Damageable* damageable = representedDamageable.get();
    if (!damageable)
        co_return;
    const int current = damageable->currentHitPoints();
    for (int i = 0; i < damageable->maxHitPoints; ++i) {
        Engine::SceneObject& icon = healthIconTemplate->Instantiate(&transform());
        auto& rect = Engine::UI::RectTransform::Of(icon);
        rect.anchoredPosition = {0, 0};
        rect.sizeDelta = {0, 0};
        // Shifts the template's own anchors: the third heart, i = 2, moves by 0.082.
        rect.anchorMin.x += i * k_HeartIconAnchorWidth;
        rect.anchorMax.x += i * k_HeartIconAnchorWidth;
        Engine::Animator* animator = icon.GetComponentInChildren<Engine::Animator>();
        // Stored even when null, so that index i stays heart i + 1.
        m_HealthIconAnimators.emplace_back(animator);
        // With 3 of 5 points left, i = 3 and i = 4 start empty.
        if (animator && i + 1 > current) {
            animator->Play("Inactive");
            animator->SetBool("Active", false);
        }
    }
}

void HealthUI::ChangeHitPointUI(Damageable& damageable) {
    for (size_t i = 0; i < m_HealthIconAnimators.size(); ++i)
        if (Engine::Animator* animator = m_HealthIconAnimators[i].get())
            animator->SetBool("Active", damageable.currentHitPoints() >= int(i) + 1);
}

} // namespace Adventure
