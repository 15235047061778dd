/*
 * Joins the runner's events and keys to the actions they cause. The crash subscription lasts while
 * its component is enabled; the key check polls each frame.
 */
#include "content/runner/RunnerGlue.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "runner/GameManager.h"
#include "runner/PlayerController.h"

namespace Content::Runner {

void EndRunOnCrash::OnEnable() {
    m_PlayerDied = ::Runner::PlayerController::PlayerDied.Subscribe([] {
        if (::Runner::GameManager* game = ::Runner::GameManager::Instance())
            game->GameOver();
    });
}

void EndRunOnCrash::OnDisable() {
    m_PlayerDied.Reset();
}

void StartWithKeys::Update() {
    if (!Engine::Input::GetKeyDown(Engine::Key::Space) &&
        !Engine::Input::GetKeyDown(Engine::Key::Enter))
        return;
    for (const auto& button : {play, restart})
        if (button && button->sceneObject().activeInHierarchy()) {
            // Returns after one press: the click may bring up the other button, which the same key
            // must not press too.
            button->onClick.Invoke();
            return;
        }
}

} // namespace Content::Runner
