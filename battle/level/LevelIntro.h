#pragma once
// Something that must finish before the player may build: the level manager waits for
// introCompleted. TimedLevelIntro finishes after `time` seconds of scaled time.

#include "core/Timer.h"

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"

#include <optional>

namespace TowerDefense::Level {

class LevelIntro : public Engine::Component {
public:
    Engine::Event<> introCompleted;

protected:
    LevelIntro() = default;
    void SafelyCallIntroCompleted() { introCompleted.Raise(); }
};

class TimedLevelIntro : public LevelIntro {
public:
    float time = 5;

protected:
    void OnCreate() override;
    void Update() override;

private:
    std::optional<Core::Utilities::Timer> m_Timer;
};

} // namespace TowerDefense::Level
