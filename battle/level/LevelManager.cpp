/*
 * Drives the level from intro to victory or defeat. Outside events (intro done, spawning done, a
 * base destroyed) arrive through subscriptions made in OnCreate, while callers report enemies and
 * the end of building. They all meet in ChangeLevelState, which stores the state, notifies
 * listeners and then performs the state's own action. Income is ticked separately in Update.
 */
#include "battle/level/LevelManager.h"

#include "engine/platform/Errors.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace TowerDefense::Level {

void LevelManager::OnCreate() {
    Singleton::OnCreate();
    // An instance that is not the registered singleton stops here, before it subscribes to
    // anything.
    if (instance() != this)
        return;
    m_WaveManager = GetComponent<WaveManager>();
    if (WaveManager* waves = m_WaveManager.get())
        m_SpawningSubscription =
            waves->spawningCompleted.Subscribe([this] { OnSpawningCompleted(); });
    m_NumberOfEnemies = 0;
    m_LevelState = LevelState::Intro;
    m_Currency = std::make_unique<Core::Economy::Currency>(startingCurrency);
    // Needs the currency created just above, which SetGainRate dereferences.
    SetGainRate();
    // With no intro to wait for, the level enters Building at once, inside OnCreate.
    if (LevelIntro* levelIntro = intro.get())
        m_IntroSubscription = levelIntro->introCompleted.Subscribe([this] { IntroCompleted(); });
    else
        IntroCompleted();
    m_NumberOfHomeBasesLeft = m_NumberOfHomeBases = int(homeBases.size());
    for (const Engine::Ref<PlayerHomeBase>& base : homeBases)
        if (PlayerHomeBase* b = base.get())
            m_BaseSubscriptions.push_back(b->died.Subscribe(
                [this](Core::Health::DamageableBehaviour&) { OnHomeBaseDestroyed(); }));
}

void LevelManager::SetGainRate() {
    // A negative rate is a content error: it is reported, and the level still comes together
    // (intro, bases) with no income rather than half-made.
    try {
        currencyGainer.Initialize(*m_Currency);
    } catch (const Engine::ArgumentOutOfRangeError& e) {
        Engine::Log::Error(std::string("[LEVEL] ") + e.what() +
                           " Parameter name: " + e.paramName());
        // The failed call has already stored the negative rate; passing 0 overwrites it, so this
        // second attempt does not throw.
        currencyGainer.Initialize(*m_Currency, currencyGainer.constantCurrencyAddition, 0);
    }
}

void LevelManager::OnDestroy() {
    Singleton::OnDestroy();
    // The callbacks capture this, so they must not outlive the manager.
    m_SpawningSubscription.Reset();
    m_IntroSubscription.Reset();
    m_BaseSubscriptions.clear();
}

void LevelManager::Update() {
    // Depends on the declaration order of LevelState: income runs in the states placed after
    // Building.
    if (alwaysGainCurrency || m_LevelState > LevelState::Building)
        currencyGainer.Tick(Engine::Time::deltaTime());
}

float LevelManager::GetAllHomeBasesHealth() const {
    float total = 0;
    for (const Engine::Ref<PlayerHomeBase>& base : homeBases)
        if (const PlayerHomeBase* b = base.get())
            total += b->configuration.currentHealth();
    return total;
}

void LevelManager::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManager::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
    if (m_NumberOfEnemies < 0) {
        Engine::Log::Error(
            "[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    }
    // The state check keeps a lull between waves from winning: zero enemies count only once
    // spawning is complete.
    if (m_NumberOfEnemies == 0 && m_LevelState == LevelState::AllEnemiesSpawned)
        ChangeLevelState(LevelState::Win);
}

void LevelManager::BuildingCompleted() {
    if (m_LevelState == LevelState::Intro || m_LevelState == LevelState::Building)
        ChangeLevelState(LevelState::SpawningEnemies);
}

void LevelManager::IntroCompleted() {
    // The waves may have been started during the intro: they go on.
    if (m_LevelState == LevelState::Intro)
        ChangeLevelState(LevelState::Building);
}

void LevelManager::OnSpawningCompleted() {
    ChangeLevelState(LevelState::AllEnemiesSpawned);
}

void LevelManager::ChangeLevelState(LevelState newState) {
    // Refusing the current state also keeps its action from running twice.
    if (newState == m_LevelState || isGameOver())
        return;
    const LevelState previous = m_LevelState;
    // Stored before the event, so listeners that ask levelState() get the new state.
    m_LevelState = newState;
    levelStateChanged.Raise(previous, newState);
    switch (newState) {
    case LevelState::SpawningEnemies:
        if (WaveManager* waves = m_WaveManager.get())
            waves->StartWaves();
        break;
    case LevelState::AllEnemiesSpawned:
        // The last enemy may be gone before spawning is reported complete; no further decrement
        // would then come to trigger the win.
        if (m_NumberOfEnemies == 0)
            ChangeLevelState(LevelState::Win);
        break;
    case LevelState::Lose:
        levelFailed.Raise();
        break;
    case LevelState::Win:
        levelCompleted.Raise();
        break;
    default:
        break;
    }
}

void LevelManager::OnHomeBaseDestroyed() {
    --m_NumberOfHomeBasesLeft;
    homeBaseDestroyed.Raise();
    // With two bases, the first loss leaves 1 and play goes on; the second leaves 0 and the level
    // is lost.
    if (m_NumberOfHomeBasesLeft <= 0 && !isGameOver())
        ChangeLevelState(LevelState::Lose);
}

} // namespace TowerDefense::Level
