#pragma once
// The level state of a mission scene: running, won or lost, the opponents still to clear, the
// in-level currency, and the events the end screen opens on. Its transitions are driven from
// outside (the scene wires the monitors' events to Win and Lose). The runner game state, when
// one lives, is started on the first frame and told when the mission ends.
//
// Contract:
// - ChangeLevelState is the one place the state changes; re-entering the current state does
//   nothing, so levelCompleted and levelFailed are raised at most once per entry. No transition
//   is refused: a lost mission still wins on Win() (and raises levelCompleted then).
// - levelStateChanged(old, new) is raised before levelCompleted / levelFailed.
// - The opponent count starts at 1; reaching 0 wins from any state. A negative count is logged
//   as an error and corrected to 0 (after numberOfEnemiesChanged reported it).

#include "core/Currency.h"
#include "core/Singleton.h"
#include "engine/scene/Events.h"
#include "missions/MyLevelState.h"

#include <cstdint>
#include <memory>

class LevelManagerNew : public Core::Utilities::Singleton<LevelManagerNew> {
public:
    // Scene data.
    std::int32_t startingCurrency = 0;
    bool alwaysGainCurrency = false; // kept for scene data; nothing reads it

    std::int32_t numberOfEnemies() const { return m_NumberOfEnemies; }
    MyLevelState levelState() const { return m_LevelState; }
    /// Null before the component is created.
    Core::Economy::Currency* currency() const { return m_Currency.get(); }
    std::int32_t numberOfHomeBasesLeft() const { return 0; }
    std::int32_t numberOfHomeBases() const { return 0; }
    bool isGameOver() const {
        return m_LevelState == MyLevelState::Win || m_LevelState == MyLevelState::Lose;
    }

    Engine::Event<> levelCompleted;
    Engine::Event<> levelFailed;
    Engine::Event<MyLevelState, MyLevelState> levelStateChanged; // (previous, new)
    Engine::Event<std::int32_t> numberOfEnemiesChanged;
    Engine::Event<> homeBaseDestroyed; // declared for listeners; never raised

    virtual void IncrementNumberOfEnemies();
    virtual void Win();
    virtual void Lose();
    virtual void DecrementNumberOfEnemies();
    virtual void BuildingCompleted();
    float GetAllHomeBasesHealth() const { return 0; }

protected:
    void OnCreate() override;
    void Start() override;
    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    virtual void ChangeLevelState(MyLevelState newState);
    virtual void SafelyCallLevelCompleted();
    virtual void SafelyCallNumberOfEnemiesChanged();
    virtual void SafelyCallLevelFailed();

private:
    std::int32_t m_NumberOfEnemies = 1;
    MyLevelState m_LevelState = MyLevelState::Intro;
    std::unique_ptr<Core::Economy::Currency> m_Currency;
};
