#pragma once
// A health bar over a damageable: the bar's x scale is the normalised health, the background
// fills the rest; hidden at full health unless showWhenFull. It faces the main camera.

#include "battle/health/DamageableBehaviour.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace ActionGameFramework::Health {

class HealthVisualizer : public Engine::Component {
public:
    Engine::Ref<Core::Health::DamageableBehaviour> damageableBehaviour;
    Engine::Ref<Engine::SceneObject> healthBar;
    Engine::Ref<Engine::SceneObject> backgroundBar;
    bool showWhenFull = false;

    /// Scales the bars to a normalised health and shows or hides them.
    void UpdateHealth(float normalisedHealth);

protected:
    void OnCreate() override;
    void Update() override;

private:
    Engine::Event<const Core::Health::HealthChangeInfo&>::Subscription m_ChangedSubscription;
};

} // namespace ActionGameFramework::Health
