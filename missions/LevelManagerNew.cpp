/*
 * Keeps a mission's state and opponent count. Most calls simply name a target state, and
 * ChangeLevelState stores it and raises the events; the count can also bring about a win by
 * reaching zero. Win and Lose notify the runner first, while a win by count makes no such call.
 */
#include "missions/LevelManagerNew.h"

#include "engine/platform/Log.h"
#include "missions/RunnerLink.h"

void LevelManagerNew::OnCreate() {
    Singleton::OnCreate();
    m_NumberOfEnemies = 1;
    m_LevelState = MyLevelState::Intro;
    m_Currency = std::make_unique<Core::Economy::Currency>(startingCurrency);
}

void LevelManagerNew::Start() {
    RunnerLink::StartGame();
}

void LevelManagerNew::IncrementNumberOfEnemies() {
    ++m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
}

void LevelManagerNew::DecrementNumberOfEnemies() {
    --m_NumberOfEnemies;
    SafelyCallNumberOfEnemiesChanged();
    if (m_NumberOfEnemies < 0) {
        Engine::Log::Error(
            "[LEVEL] There should never be a negative number of enemies. Something broke!");
        m_NumberOfEnemies = 0;
    }
    // Tested after the correction, so a decrement from 0 goes to -1, back to 0, and still asks for
    // a win.
    if (m_NumberOfEnemies == 0)
        ChangeLevelState(MyLevelState::Win);
}

void LevelManagerNew::Win() {
    // Runs even when the level is already won, because only ChangeLevelState filters repeats.
    RunnerLink::GameOver();
    ChangeLevelState(MyLevelState::Win);
}

void LevelManagerNew::Lose() {
    RunnerLink::GameOver();
    ChangeLevelState(MyLevelState::Lose);
}

void LevelManagerNew::BuildingCompleted() {
    ChangeLevelState(MyLevelState::SpawningEnemies);
}

void LevelManagerNew::IntroCompleted() {
    ChangeLevelState(MyLevelState::Building);
}

void LevelManagerNew::OnSpawningCompleted() {
    ChangeLevelState(MyLevelState::AllEnemiesSpawned);
}

void LevelManagerNew::ChangeLevelState(MyLevelState newState) {
    if (newState == m_LevelState)
        return;
    const MyLevelState old = m_LevelState;
    // Stored before the event, so listeners reading levelState() see the new value and a nested
    // change compares against it.
    m_LevelState = newState;
    levelStateChanged.Raise(old, newState);
    // Tests the argument, not the member: if a listener changes the state during the event, this
    // call still raises the outcome of its own transition. The last branch wins through a nested
    // call, which raises levelStateChanged a second time.
    if (newState == MyLevelState::Win)
        SafelyCallLevelCompleted();
    else if (newState == MyLevelState::Lose)
        SafelyCallLevelFailed();
    else if (newState == MyLevelState::AllEnemiesSpawned && m_NumberOfEnemies == 0)
        ChangeLevelState(MyLevelState::Win);
}

void LevelManagerNew::SafelyCallLevelCompleted() {
    levelCompleted.Raise();
}

void LevelManagerNew::SafelyCallNumberOfEnemiesChanged() {
    numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
}

void LevelManagerNew::SafelyCallLevelFailed() {
    levelFailed.Raise();
}
