#pragma once
// A row of heart icons for a damageable's hit points. The hearts are made one frame after the
// first frame (the damageable has reset by then), each shifted right by 0.041 of the parent's
// width; each heart's animator shows it full ("Active" true) or empty.

#include "adventure/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <vector>

namespace Adventure {

class HealthUI : public Engine::Component {
public:
    static constexpr float k_HeartIconAnchorWidth = 0.041f;

    Engine::Ref<Damageable> representedDamageable;
    Engine::TemplateRef healthIconTemplate;

    /// Fills the first `currentHitPoints` hearts; does nothing before they exist.
    void ChangeHitPointUI(Damageable& damageable);
    const std::vector<Engine::Ref<Engine::Animator>>& icons() const {
        return m_HealthIconAnimators;
    }

protected:
    void Start() override;

private:
    Engine::Routine BuildIcons();

    std::vector<Engine::Ref<Engine::Animator>> m_HealthIconAnimators;
};

} // namespace Adventure
