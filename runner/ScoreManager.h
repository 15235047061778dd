#pragma once
// The run's score and the best score ever ("HIGHSCORE"), kept by one instance that lives on
// across scene loads.
//
// Contract:
// - One instance, as GameManager: a later copy destroys its whole object at once.
// - The score starts again at 0 (and the new-best flag clears) whenever a run begins (the
//   runner's state turns Playing); the best score stays.
// - AddScore raises ScoreUpdated, and raises the best score (stored at once) whenever the run's
//   score passes it. UpdateHighScore only ever raises the best score.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "runner/GameState.h"

#include <cstdint>

namespace Runner {

class ScoreManager : public Engine::Component {
public:
    static ScoreManager* Instance() { return s_Instance.get(); }

    static inline Engine::Event<std::int32_t> ScoreUpdated;
    static inline Engine::Event<std::int32_t> HighscoreUpdated;

    std::int32_t Score() const { return m_Score; }
    std::int32_t HighScore() const { return m_HighScore; }
    /// The last AddScore took the score above the best score known before it.
    bool HasNewHighScore() const { return m_HasNewHighScore; }

    void AddScore(std::int32_t amount);
    void UpdateHighScore(std::int32_t newHighScore);
    /// Score 0, best score from the store, no new best.
    void Reset();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<ScoreManager> s_Instance;
    std::int32_t m_Score = 0;
    std::int32_t m_HighScore = 0;
    bool m_HasNewHighScore = false;
    Engine::Event<Runner::GameState, Runner::GameState>::Subscription m_StateChanged;
};

} // namespace Runner
