#pragma once
// The runner scene's own small overlay and run-end glue: a start page (tap, Space or Enter to
// play), the score and runner coins while running, and a game-over page with the best score,
// "Again" and "Menu" one second after the run ends. The player's crash ends the run.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "runner/GameState.h"

namespace Content::Runner {

class RunnerOverlay : public Engine::Component {
public:
    static constexpr float k_GameOverDelay = 1;

    Engine::Ref<Engine::SceneObject> startPage, runPage, gameOverPage;
    Engine::Ref<Engine::UI::Label> score, coins, finalScore, bestScore;

    void Play();
    void Again();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show(Engine::SceneObject* page);

    Engine::Event<::Runner::GameState, ::Runner::GameState>::Subscription m_StateChanged;
    Engine::Event<>::Subscription m_PlayerDied;
    Engine::DelayedCallId m_GameOverCall;
};

} // namespace Content::Runner
