#pragma once
// The build list: one button per tower the level offers, with its name and price (the price
// turns red while the level's money cannot pay it), and the start-wave button's action.
//
// Contract:
// - On its first frame the sidebar makes one button per tower (from the button template,
//   under `buttonParent`), in order; without a level manager it logs
//   "[UI] No level manager for tower list" and makes none.
// - A tapped button enters the build mode for its tower (a ghost being placed is cancelled
//   first); while paused or after the game a tap does nothing.
// - StartWaveButtonPressed tells the level the player is done building; the start-wave button
//   shows only while the level is in its intro or building phase.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <vector>

namespace TowerDefense::UI {

class TowerSpawnButton : public Engine::Component {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Label> buttonText;
    Engine::Ref<Engine::UI::Label> priceText;
    Engine::Ref<Engine::UI::Button> buyButton;
    Engine::Color energyDefaultColor = Engine::Color::white();
    Engine::Color energyInvalidColor{1, 0.35f, 0.35f, 1};

    Engine::Event<const Engine::TemplateRef&> buttonTapped;

    void InitializeButton(const Engine::TemplateRef& tower);
    const Engine::TemplateRef& tower() const { return m_Tower; }

private:
    void UpdateAffordability();
    void OnClick();

    Engine::TemplateRef m_Tower;
    Engine::Event<>::Subscription m_Currency;
};

class BuildSidebar : public Engine::Component {
public:
    // Scene data.
    Engine::TemplateRef towerSpawnButton;
    Engine::Ref<Engine::SceneObject> buttonParent;
    Engine::Ref<Engine::SceneObject> startWaveButton;
    /// The level's tower list, in order.
    std::vector<Engine::TemplateRef> towers;

    void StartWaveButtonPressed();
    /// What a tap on a tower's button does (the keys 1 to 9 use it too).
    void BuildTower(const Engine::TemplateRef& tower);
    const std::vector<Engine::Ref<TowerSpawnButton>>& buttons() const { return m_Buttons; }

protected:
    void Start() override;

private:
    std::vector<Engine::Ref<TowerSpawnButton>> m_Buttons;
};

} // namespace TowerDefense::UI
