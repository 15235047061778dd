/*
 * Drives the run's state through ChangeState, which tells the listeners, and owns the reference to
 * the run's player. Starting a run, reloading the scene and making a character are deferred to
 * coroutines, so their effect comes after the call has returned. The static restart flag carries
 * the wish for a new run from RestartGame to the next PrepareGame.
 */
#include "runner/GameManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/StaticReset.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "runner/PlayerController.h"
#include "stable/CharacterManager.h"

#include <string>

namespace Runner {

const Engine::StaticReset GameManager::s_StaticReset([] {
    isRestart = false;
    s_GameCount = 0;
});

void GameManager::OnCreate() {
    if (GameManager* existing = Instance(); existing && existing != this) {
        Engine::DestroyImmediate(sceneObject());
        return;
    }
    s_Instance = Engine::Ref<GameManager>(this);
    Engine::DontDestroyOnLoad(sceneObject());
}

void GameManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void GameManager::Start() {
    Engine::Time::SetTargetFrameRate(targetFrameRate);
    PrepareGame();
}

void GameManager::ChangeState(Runner::GameState state) {
    if (state == m_GameState)
        return;
    Runner::GameState old = m_GameState;
    // Stored before raising, so a listener that calls GameState() already sees the new state.
    m_GameState = state;
    if (GameStateChanged.hasListeners())
        GameStateChanged.Raise(state, old);
}

void GameManager::PrepareGame() {
    // The state begins as Prepare, so the call from the first Start raises no event.
    ChangeState(Runner::GameState::Prepare);
    if (isRestart) {
        // Cleared at once, so one restart starts one run and a later PrepareGame waits for
        // StartGame.
        isRestart = false;
        StartRoutine(StartAtEndOfFrame());
    }
}

void GameManager::StartGame() {
    StartRoutine(StartAtEndOfFrame());
}

Engine::Routine GameManager::StartAtEndOfFrame() {
    co_await Engine::EndOfFrame{};
    ChangeState(Runner::GameState::Playing);
}

void GameManager::GameOver() {
    ChangeState(Runner::GameState::GameOver);
    // Counted after the event: during the first game over, listeners still read a GameCount() of
    // 0.
    ++s_GameCount;
}

void GameManager::RestartGame(float delay) {
    // Set before the delay, not after it: a PrepareGame called while the reload is pending would
    // already consume it.
    isRestart = true;
    StartRoutine(ReloadAfter(delay));
}

Engine::Routine GameManager::ReloadAfter(float delay) {
    co_await Engine::WaitForSeconds{double(delay)};
    // A copy: the active name changes when the load is applied.
    const std::string scene = Engine::SceneManager::activeSceneName();
    Engine::SceneManager::LoadScene(scene);
}

void GameManager::HidePlayer() {
    // The reference is kept while the object is inactive, which is how ShowPlayer finds it again.
    if (PlayerController* player = playerController.get())
        player->sceneObject().SetActive(false);
}

void GameManager::ShowPlayer() {
    if (PlayerController* player = playerController.get())
        player->sceneObject().SetActive(true);
}

void GameManager::CreateNewCharacter(int index) {
    // The old player goes at once, before the index is checked; until the end of the frame there
    // is no player and HidePlayer and ShowPlayer do nothing.
    if (PlayerController* player = playerController.get())
        Engine::DestroyImmediate(player->sceneObject());
    playerController.Reset();
    StartRoutine(CreateCharacterAtEndOfFrame(index));
}

Engine::Routine GameManager::CreateCharacterAtEndOfFrame(int index) {
    co_await Engine::EndOfFrame{};
    CharacterManager* characters = CharacterManager::Instance();
    if (!characters) {
        Engine::Log::Error("[RUNNER] Cannot create a character: no character manager");
        co_return;
    }
    const auto& models = characters->characters;
    // With three models, indices 0 to 2 pass, and an empty slot among them is refused as well.
    if (index < 0 || index >= int(models.size()) || !models[size_t(index)]) {
        Engine::Log::Error("[RUNNER] Cannot create character " + std::to_string(index) +
                           ": the character list has " + std::to_string(models.size()) + " models");
        co_return;
    }
    Engine::SceneObject& copy =
        models[size_t(index)]->Instantiate(startPlayerPosition, Engine::Quaternion::identity());
    // The search includes children, so a model may carry its PlayerController below its root.
    playerController =
        Engine::Ref<PlayerController>(copy.GetComponentInChildren<PlayerController>());
    if (!playerController)
        Engine::Log::Error("[RUNNER] Character " + std::to_string(index) +
                           " has no runner player on it");
}

} // namespace Runner
