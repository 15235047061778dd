#pragma once
// The runner's run state machine (prepare, playing, game over) and the run's tuning, kept by
// one instance that lives on across scene loads. Missions and the scene loader start and end
// it too, so a runner run and a mission begin and end together.
//
// Contract:
// - One instance: a GameManager created while another lives destroys its whole object at
//   once, before any other hook of it runs; the first keeps its state and tuning. The instance
//   must be a root object (it survives scene loads).
// - GameStateChanged(new, old) is raised on every effective change of the state and only then.
// - StartGame() sets Playing at the end of the current frame (two calls in one frame give one
//   change). GameOver() sets GameOver at once and counts every call in GameCount().
// - RestartGame(delay) reloads the active scene after delay scaled seconds (never at time
//   scale 0) and marks the restart, so the next PrepareGame starts a run on its own.
// - Outside callers check Instance() first; the runner's own components expect one.

#include "engine/math/Vector.h"
#include "engine/platform/StaticReset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "runner/GameState.h"

#include <cstdint>

namespace Runner {

class PlayerController;

class GameManager : public Engine::Component {
public:
    /// The living instance, or null.
    static GameManager* Instance() { return s_Instance.get(); }

    /// (new state, old state).
    static inline Engine::Event<Runner::GameState, Runner::GameState> GameStateChanged;

    /// Set by RestartGame, consumed by PrepareGame.
    static inline bool isRestart = false;
    /// GameOver() calls since the program started.
    static std::int32_t GameCount() { return s_GameCount; }

    Runner::GameState GameState() const { return m_GameState; }

    // Scene data.
    std::int32_t targetFrameRate = 30;
    Runner::ScoreMode ScoreMode = Runner::ScoreMode::Distance;
    /// Distance along the run worth one scoring step.
    float DistanceGetScore = 1;
    /// Points per scoring step in Distance mode.
    std::int32_t PlusScore = 1;
    AccelerationMode AccelMode = AccelerationMode::Distance;
    /// Speed gained per unit of distance, or per obstacle passed.
    float accelIndex = 0.1f;
    /// Where a player made by CreateNewCharacter is placed.
    Engine::Vector3 startPlayerPosition;
    /// Run speed at the start of a run and its ceiling, world units per second.
    float minMoveSpeed = 3;
    float maxMoveSpeed = 10;
    /// Chance that a road part carries a coin instead of an obstacle.
    float coinFrequency = 0.1f;
    /// The run's player. The player also registers itself here when this is empty.
    Engine::Ref<PlayerController> playerController;

    void PrepareGame();
    void StartGame();
    void GameOver();
    void RestartGame(float delay);
    void HidePlayer();
    void ShowPlayer();
    /// Replaces the player by a copy of the character manager's model `index`, made at the
    /// end of the frame. A bad index or a missing model is logged and leaves no player.
    void CreateNewCharacter(int index);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChangeState(Runner::GameState state);
    Engine::Routine StartAtEndOfFrame();
    Engine::Routine ReloadAfter(float delay);
    Engine::Routine CreateCharacterAtEndOfFrame(int index);

    static inline Engine::Ref<GameManager> s_Instance;
    static inline std::int32_t s_GameCount = 0;
    static const Engine::StaticReset s_StaticReset;
    Runner::GameState m_GameState = Runner::GameState::Prepare;
};

} // namespace Runner
