#include "runner/ScoreManager.h"

#include "data/PreferenceKeys.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "runner/GameManager.h"

namespace Runner {

void ScoreManager::OnCreate() {
    if (ScoreManager* existing = Instance(); existing && existing != this) {
        Engine::DestroyImmediate(sceneObject());
        return;
    }
    s_Instance = Engine::Ref<ScoreManager>(this);
    Engine::DontDestroyOnLoad(sceneObject());
}

void ScoreManager::OnEnable() {
    // A run's score is its own: without this the second run would go on from the first one's
    // total and the stored best would become a sum of runs.
    m_StateChanged = GameManager::GameStateChanged.Subscribe([this](GameState now, GameState) {
        if (now == GameState::Playing) {
            m_Score = 0;
            m_HasNewHighScore = false;
        }
    });
}

void ScoreManager::OnDisable() {
    m_StateChanged.Reset();
}

void ScoreManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void ScoreManager::Start() {
    Reset();
}

void ScoreManager::Reset() {
    m_Score = 0;
    m_HighScore = PreferenceKeys::HighScore.Get();
    m_HasNewHighScore = false;
}

void ScoreManager::AddScore(std::int32_t amount) {
    m_Score += amount;
    ScoreUpdated.Raise(m_Score);
    std::int32_t best = m_HighScore;
    if (m_Score > best)
        UpdateHighScore(m_Score);
    m_HasNewHighScore = m_Score > best;
}

void ScoreManager::UpdateHighScore(std::int32_t newHighScore) {
    if (newHighScore <= m_HighScore)
        return;
    m_HighScore = newHighScore;
    PreferenceKeys::HighScore.Set(newHighScore);
    HighscoreUpdated.Raise(newHighScore);
}

} // namespace Runner
