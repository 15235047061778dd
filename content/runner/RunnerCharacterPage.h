#pragma once
// The runner's character page (the carousel's object is shown with it): a card per model mirrors
// the carousel's layout (position and size), the texts name the model in front and its price or
// state, and the buttons, arrow keys and a horizontal drag drive the carousel. Choosing a model on
// the start page swaps the waiting runner for it at once; a game-over page's restart builds it
// anyway.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "runner/CharacterScroller.h"
#include "runner/UIManager.h"

#include <vector>

namespace Content::Runner {

class CharacterPage : public Engine::Component {
public:
    static constexpr float k_PixelsPerUnit = 110;
    static constexpr float k_CardSize = 120;

    Engine::Ref<::Runner::CharacterScroller> scroller;
    Engine::Ref<::Runner::UIManager> hud;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> cards;
    Engine::Ref<Engine::UI::Label> nameText, stateText, coinsText;
    Engine::Ref<Engine::UI::Button> unlockButton, rideButton;

    void Unlock();
    void Ride();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FollowPointer();

    Engine::Vector3 m_LastPointer;
    bool m_Dragging = false;
    bool m_CannotPay = false;
};

/// On the HUD: a chosen model replaces the runner waiting at the start.
class SwapRunnerOnChoice : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Event<int>::Subscription m_Changed;
};

} // namespace Content::Runner
