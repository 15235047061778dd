/*
 * Keeps one of three pages on screen to match the game's state and copies score and coins into
 * their labels. The buttons and the player's death only ask the GameManager for a change; the page
 * switch follows from the GameStateChanged event. Start picks the first page by reading the state
 * directly, and both subscriptions last from OnEnable to OnDisable.
 */
#include "content/runner/RunnerOverlay.h"

#include "engine/input/Input.h"
#include "runner/CoinManager.h"
#include "runner/GameManager.h"
#include "runner/PlayerController.h"
#include "runner/ScoreManager.h"

#include <string>

namespace Content::Runner {

using ::Runner::GameManager;
using ::Runner::GameState;

void RunnerOverlay::OnEnable() {
    m_StateChanged = GameManager::GameStateChanged.Subscribe([this](GameState now, GameState) {
        // A new state drops a waiting game-over page, so a run that starts within the one-second
        // delay isn't replaced by it.
        CancelInvoke(m_GameOverCall);
        if (now == GameState::Playing)
            Show(runPage.get());
        else if (now == GameState::GameOver)
            m_GameOverCall = Invoke([this] { Show(gameOverPage.get()); }, k_GameOverDelay);
    });
    // The crash ends the run: nothing else in the runner does.
    m_PlayerDied = ::Runner::PlayerController::PlayerDied.Subscribe([] {
        if (GameManager* game = GameManager::Instance())
            game->GameOver();
    });
}

void RunnerOverlay::OnDisable() {
    m_StateChanged.Reset();
    m_PlayerDied.Reset();
}

void RunnerOverlay::Start() {
    GameManager* game = GameManager::Instance();
    Show(game && game->GameState() == GameState::Playing ? runPage.get() : startPage.get());
}

// A page left unset is skipped, and a null argument hides all three.
void RunnerOverlay::Show(Engine::SceneObject* page) {
    for (const auto& each : {startPage, runPage, gameOverPage})
        if (Engine::SceneObject* o = each.get())
            o->SetActive(o == page);
}

void RunnerOverlay::Play() {
    if (GameManager* game = GameManager::Instance())
        game->StartGame();
}

void RunnerOverlay::Again() {
    if (GameManager* game = GameManager::Instance())
        game->RestartGame(0.2f);
}

void RunnerOverlay::Update() {
    const ::Runner::ScoreManager* scores = ::Runner::ScoreManager::Instance();
    const ::Runner::CoinManager* wallet = ::Runner::CoinManager::Instance();
    // Assigns a label only when its text differs, as this runs every frame.
    auto set = [](const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
        if (label && label->text != text)
            label->text = text;
    };
    int runScore = scores ? scores->Score() : 0;
    set(score, std::to_string(runScore));
    set(coins, std::to_string(wallet ? wallet->Coins() : 0));
    set(finalScore, "Score " + std::to_string(runScore));
    set(bestScore, "Best " + std::to_string(scores ? scores->HighScore() : 0));
    // The keys start a run only from the start page; on the other pages they do nothing here.
    if (startPage && startPage->activeSelf() &&
        (Engine::Input::GetKeyDown(Engine::Key::Space) ||
         Engine::Input::GetKeyDown(Engine::Key::Enter)))
        Play();
}

} // namespace Content::Runner
