/*
 * Redraws two complementary bars on health changes and copies the main camera's rotation every
 * update. Between changes the bars keep their last scale, as Update touches only the rotation.
 */
#include "battle/health/HealthVisualizer.h"

#include "engine/render/Camera.h"

namespace ActionGameFramework::Health {

void HealthVisualizer::OnCreate() {
    if (Core::Health::DamageableBehaviour* behaviour = damageableBehaviour.get())
        m_ChangedSubscription = behaviour->configuration.healthChanged.Subscribe(
            [this](const Core::Health::HealthChangeInfo& info) {
                // May write to the record: normalisedHealth replaces a zero maximum before
                // dividing.
                UpdateHealth(info.damageable->normalisedHealth());
            });
}

void HealthVisualizer::UpdateHealth(float h) {
    if (Engine::SceneObject* bar = healthBar.get()) {
        // At 0.25 the bar scales to 0.25 and the background to 0.75.
        bar->transform().SetLocalScale({h, 1, 1});
        bar->SetActive(h < 1 || showWhenFull);
    }
    if (Engine::SceneObject* background = backgroundBar.get()) {
        background->transform().SetLocalScale({1 - h, 1, 1});
        background->SetActive(h < 1 || showWhenFull);
    }
}

void HealthVisualizer::Update() {
    if (Engine::Camera* camera = Engine::Camera::main())
        transform().SetRotation(camera->transform().rotation());
}

} // namespace ActionGameFramework::Health
