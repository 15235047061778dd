#pragma once
// The pause menu of a play scene: the current level's name and description, and two actions,
// back to the level select and restart, each asking for confirmation first. In a scene with
// the battle display it follows the display's pause state; elsewhere it toggles itself.
//
// Contract:
// - Created closed: canvas disabled, state Closed.
// - OpenPauseMenu enables the canvas and, when the game manager finds the active scene in its
//   level list, writes the level's texts to the labels that are set; otherwise (no game
//   manager, a scene outside the list) the texts stay as they are. State Open.
// - ClosePauseMenu disables the canvas, hides both confirmations, makes both actions
//   interactable, clears the panel tint. State Closed.
// - LevelSelectPressed / RestartPressed: a press while Open asks for confirmation (shows
//   that action's confirm button, makes the other action not interactable, tints the panel);
//   a press in any other state withdraws it (hides that confirm button, makes the other
//   action interactable, clears the tint) and the state is Open again.
// - Pause and Unpause: with a battle display they set its state (Paused / Normal); without
//   one each toggles the menu (Closed opens it, Open closes it, a pending confirmation keeps
//   it as it is).
// - Without a battle display the menu pauses the game itself: opening sets the time scale to
//   0 and closing sets it back to 1, so nothing rides on under the menu.
// - The "Pause" button (Escape, the controller's Start) opens a closed menu and closes an open
//   one (withdrawing a pending confirmation), through the battle display when there is one.
// - With a battle display, from the first frame on, every change to Paused opens the menu and
//   every change to another state closes it. The subscription ends when the menu is destroyed.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/menus/modes/BattleDisplay.h"

namespace TowerDefense::UI {

class PauseMenu : public Engine::Component {
public:
    enum class State { Open = 0, LevelSelectPressed = 1, RestartPressed = 2, Closed = 3 };

    // Scene data.
    Engine::Ref<Engine::UI::Canvas> pauseMenuCanvas;
    Engine::Ref<Engine::UI::Label> titleText;       // may be unset
    Engine::Ref<Engine::UI::Label> descriptionText; // may be unset
    Engine::Ref<Engine::UI::Button> levelSelectButton;
    Engine::Ref<Engine::UI::Button> restartButton;
    Engine::Ref<Engine::UI::Button> levelSelectConfirmButton;
    Engine::Ref<Engine::UI::Button> restartConfirmButton;
    Engine::Ref<Engine::UI::Image> topPanel;
    Engine::Color topPanelDisabledColor = Engine::Color::white();

    State state() const { return m_State; }

    void OpenPauseMenu();
    void ClosePauseMenu();
    void LevelSelectPressed();
    void RestartPressed();
    void Pause();
    void Unpause();
    void SetPauseMenuCanvas(bool enable);

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    using BattleDisplay = HUD::BattleDisplay;

    void ToggleConfirmation(const Engine::Ref<Engine::UI::Button>& confirmButton,
                            const Engine::Ref<Engine::UI::Button>& otherAction, State pressedState);
    void ToggleMenu();
    void OnDisplayStateChanged(BattleDisplay::State newState);

    State m_State = State::Closed;
};

} // namespace TowerDefense::UI
