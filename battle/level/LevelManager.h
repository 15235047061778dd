#pragma once
// The battle level's state machine, enemy count, currency and home bases.
//
//   Intro --intro done--> Building --BuildingCompleted--> SpawningEnemies
//   SpawningEnemies --spawning completed--> AllEnemiesSpawned --last enemy gone--> Win
//   (not over) --last home base destroyed--> Lose
//
// Win and Lose are final: once the level is over no state change is accepted, so a late
// spawning-completed cannot turn a defeat into a victory. BuildingCompleted acts only from
// Intro or Building, so the start-wave button cannot restart the waves.

#include "battle/level/CurrencyGainer.h"
#include "battle/level/LevelIntro.h"
#include "battle/level/LevelState.h"
#include "battle/level/PlayerHomeBase.h"
#include "battle/level/WaveManager.h"

#include "core/Currency.h"
#include "core/Singleton.h"

#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Collider;
}

namespace TowerDefense::Level {

class LevelManager : public Core::Utilities::Singleton<LevelManager> {
public:
    Engine::Ref<LevelIntro> intro;
    int32_t startingCurrency = 0;
    Economy::CurrencyGainer currencyGainer;
    /// Gain income also during the intro and building phases.
    bool alwaysGainCurrency = false;
    std::vector<Engine::Ref<PlayerHomeBase>> homeBases;
    /// Level geometry, for tower placement.
    std::vector<Engine::Ref<Engine::Collider>> environmentColliders;

    Engine::Event<> levelCompleted;
    Engine::Event<> levelFailed;
    Engine::Event<LevelState, LevelState> levelStateChanged;
    Engine::Event<int> numberOfEnemiesChanged;
    Engine::Event<> homeBaseDestroyed;

    WaveManager* waveManager() const { return m_WaveManager.get(); }
    int numberOfEnemies() const { return m_NumberOfEnemies; }
    LevelState levelState() const { return m_LevelState; }
    Core::Economy::Currency& currency() { return *m_Currency; }
    int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
    int numberOfHomeBases() const { return m_NumberOfHomeBases; }
    bool isGameOver() const {
        return m_LevelState == LevelState::Lose || m_LevelState == LevelState::Win;
    }
    /// Sum of the current health of every home base.
    float GetAllHomeBasesHealth() const;

    virtual void IncrementNumberOfEnemies();
    virtual void DecrementNumberOfEnemies();
    /// The player is done building: the waves start (from Intro or Building only).
    virtual void BuildingCompleted();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    virtual void ChangeLevelState(LevelState newState);
    virtual void OnHomeBaseDestroyed();

private:
    void SetGainRate();

    Engine::Ref<WaveManager> m_WaveManager;
    int m_NumberOfEnemies = 0;
    LevelState m_LevelState = LevelState::Intro;
    std::unique_ptr<Core::Economy::Currency> m_Currency =
        std::make_unique<Core::Economy::Currency>(0);
    int m_NumberOfHomeBasesLeft = 0;
    int m_NumberOfHomeBases = 0;

    Engine::Event<>::Subscription m_SpawningSubscription;
    Engine::Event<>::Subscription m_IntroSubscription;
    std::vector<Engine::Event<Core::Health::DamageableBehaviour&>::Subscription>
        m_BaseSubscriptions;
};

} // namespace TowerDefense::Level
