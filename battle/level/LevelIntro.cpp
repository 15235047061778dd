/*
 * Runs a one-shot timer whose callback raises introCompleted, then discards it once Tick reports
 * completion.
 */
#include "battle/level/LevelIntro.h"

#include "engine/time/Time.h"

namespace TowerDefense::Level {

void TimedLevelIntro::OnCreate() {
    m_Timer.emplace(time, [this] { SafelyCallIntroCompleted(); });
}

void TimedLevelIntro::Update() {
    if (m_Timer && m_Timer->Tick(Engine::Time::deltaTime()))
        m_Timer.reset();
}

} // namespace TowerDefense::Level
