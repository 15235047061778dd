/*
 * Runs the pause menu as a small state machine on m_State. With a battle display, Pause and
 * Unpause only change the display's state, and the menu opens or closes when the display reports
 * that change. Without one, they reach OpenPauseMenu and ClosePauseMenu directly through
 * ToggleMenu, and those two also stop and restart time. The two action buttons share one toggle
 * that moves between Open and a pending confirmation.
 */
#include "ui/menus/modes/PauseMenu.h"

#include "data/GameManager.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace TowerDefense::UI {

namespace {
void SetShown(const Engine::Ref<Engine::UI::Button>& button, bool shown) {
    if (button)
        button->sceneObject().SetActive(shown);
}

void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable) {
    if (button)
        button->interactable = interactable;
}

void SetText(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    if (label)
        label->text = text;
}
} // namespace

void PauseMenu::OnCreate() {
    SetPauseMenuCanvas(false);
    m_State = State::Closed;
}

// The display is looked up once, here, so it must be current by then for the menu to follow it.
void PauseMenu::Start() {
    if (BattleDisplay* display = BattleDisplay::current())
        display->stateChanged.Subscribe(
            *this, [this](BattleDisplay::State, BattleDisplay::State newState) {
                OnDisplayStateChanged(newState);
            });
}

void PauseMenu::Update() {
    if (!Engine::Input::GetButtonDown("Pause"))
        return;
    // Without a display this calls ClosePauseMenu rather than Unpause, because ToggleMenu ignores
    // a pending confirmation and the button would then do nothing.
    if (m_State == State::Closed)
        Pause();
    else if (BattleDisplay::current())
        Unpause();
    else
        ClosePauseMenu();
}

// A change between two states other than Paused closes a menu that is already closed. That is
// harmless to the menu's own state, since closing only writes fixed values.
void PauseMenu::OnDisplayStateChanged(BattleDisplay::State newState) {
    if (newState == BattleDisplay::State::Paused)
        OpenPauseMenu();
    else
        ClosePauseMenu();
}

void PauseMenu::OpenPauseMenu() {
    SetPauseMenuCanvas(true);
    const Game::GameManager* manager = Game::GameManager::instance();
    // A null level covers both a missing manager and a scene it doesn't list, and the menu still
    // opens.
    if (const Core::Game::LevelItem* level =
            manager ? manager->GetLevelForCurrentScene() : nullptr) {
        SetText(titleText, level->name);
        SetText(descriptionText, level->description);
    }
    if (!BattleDisplay::current())
        Engine::Time::SetTimeScale(0);
    m_State = State::Open;
}

// Resets both actions whichever one was pending, so the next opening starts without a
// confirmation.
void PauseMenu::ClosePauseMenu() {
    SetPauseMenuCanvas(false);
    SetShown(levelSelectConfirmButton, false);
    SetShown(restartConfirmButton, false);
    SetInteractable(levelSelectButton, true);
    SetInteractable(restartButton, true);
    if (topPanel)
        topPanel->color = Engine::Color::white();
    if (!BattleDisplay::current())
        Engine::Time::SetTimeScale(1);
    m_State = State::Closed;
}

void PauseMenu::LevelSelectPressed() {
    ToggleConfirmation(levelSelectConfirmButton, restartButton, State::LevelSelectPressed);
}

void PauseMenu::RestartPressed() {
    ToggleConfirmation(restartConfirmButton, levelSelectButton, State::RestartPressed);
}

void PauseMenu::ToggleConfirmation(const Engine::Ref<Engine::UI::Button>& confirmButton,
                                   const Engine::Ref<Engine::UI::Button>& otherAction,
                                   State pressedState) {
    // Taken before m_State changes, since each step below depends on it. From Open,
    // LevelSelectPressed gives true: restart is disabled, the confirm button appears and the state
    // becomes LevelSelectPressed. A second press gives false and undoes all of it.
    const bool pending = m_State == State::Open;
    SetInteractable(otherAction, !pending);
    if (topPanel)
        topPanel->color = pending ? topPanelDisabledColor : Engine::Color::white();
    SetShown(confirmButton, pending);
    m_State = pending ? pressedState : State::Open;
}

// With a display, m_State is not touched here; it changes when OnDisplayStateChanged is called
// back.
void PauseMenu::Pause() {
    if (BattleDisplay* display = BattleDisplay::current())
        display->SetState(BattleDisplay::State::Paused);
    else
        ToggleMenu();
}

void PauseMenu::Unpause() {
    if (BattleDisplay* display = BattleDisplay::current())
        display->SetState(BattleDisplay::State::Normal);
    else
        ToggleMenu();
}

void PauseMenu::ToggleMenu() {
    if (m_State == State::Closed)
        OpenPauseMenu();
    else if (m_State == State::Open)
        ClosePauseMenu();
}

void PauseMenu::SetPauseMenuCanvas(bool enable) {
    if (pauseMenuCanvas)
        pauseMenuCanvas->SetEnabled(enable);
}

} // namespace TowerDefense::UI
