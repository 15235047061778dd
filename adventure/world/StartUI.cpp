/*
 * Toggles the pause and hands the cursor back and forth between play and menus. Update(),
 * ExitPause() and RestartLevel() all go through SwitchPauseState(), which treats m_InPause as the
 * state being left, so the flag must flip last. The directors it holds and releases are those
 * found once in Start().
 */
#include "adventure/world/StartUI.h"

#include "adventure/ScreenFader.h"
#include "adventure/camera/ThirdPersonCamera.h"
#include "adventure/player/PlayerInput.h"
#include "adventure/world/SceneController.h"
#include "adventure/world/SceneObjectTeleporter.h"
#include "engine/platform/Cursor.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Adventure {

void StartUI::HoldCursor(bool held) {
    Engine::Cursor::SetLockState(held ? Engine::CursorLockMode::Locked
                                      : Engine::CursorLockMode::None);
    Engine::Cursor::SetVisible(!held);
}

void StartUI::Start() {
    HoldCursor(!alwaysDisplayMouse);
    std::vector<TimelineDirector*> directors;
    Engine::FindObjectsOfType(directors);
    m_Directors.assign(directors.begin(), directors.end());
}

void StartUI::OnDestroy() {
    HoldCursor(false);
}

void StartUI::Update() {
    if (PlayerInput* input = PlayerInput::Instance(); input && input->Pause())
        SwitchPauseState();
}

// Only from a pause: forcing the flag while the game runs would leave it claiming a pause that
// no toggle could ever end.
void StartUI::ExitPause() {
    if (m_InPause)
        SwitchPauseState();
}

void StartUI::RestartLevel() {
    // Resuming comes first so that the restart begins with the time scale at 1, as a fade cannot
    // progress while time is stopped.
    ExitPause();
    SceneController::RestartZone(true);
}

void StartUI::Quit() {
    Engine::World::current().RequestQuit();
}

void StartUI::SwitchPauseState() {
    if (m_InPause && Engine::Time::timeScale() > 0)
        return;
    if (!m_InPause && ScreenFader::IsFading())
        return;
    PlayerInput* input = PlayerInput::Instance();
    // These checks guard only the way into a pause; a resume must pass them, because the pause
    // itself took the control away.
    if (!m_InPause && (SceneController::Transitioning() || SceneObjectTeleporter::Transitioning() ||
                       (input && !input->HaveControl())))
        return;

    if (!alwaysDisplayMouse)
        HoldCursor(m_InPause); // a pause frees the cursor, a resume holds it again
    for (const auto& ref : m_Directors)
        if (TimelineDirector* d = ref.get()) {
            // Resume() acts only on paused directors and Pause() only on playing ones, so a
            // stopped timeline is not started by a pause and resume.
            if (m_InPause)
                d->Resume();
            else
                d->Pause();
        }
    if (!m_InPause) {
        CameraShake::StopAll();
        if (input)
            input->ReleaseControl();
    } else if (input) {
        input->GainControl();
    }
    // The flag still holds the old state here: leaving a pause gives 1, entering one gives 0.
    Engine::Time::SetTimeScale(m_InPause ? 1.0f : 0.0f);
    if (Engine::SceneObject* canvas = pauseCanvas.get())
        canvas->SetActive(!m_InPause);
    // Closed in both directions, so a pause opens with none of these three showing.
    for (const auto& canvas : {optionsCanvas, controlsCanvas, audioCanvas})
        if (canvas)
            canvas->SetActive(false);
    m_InPause = !m_InPause;
}

} // namespace Adventure
