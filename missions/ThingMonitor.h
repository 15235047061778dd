#pragma once
// The mission monitor: shows the checkpoints left, the stars left and the level clock, raises
// AllDead when no checkpoint is left and timeCompleted when the clock runs out with checkpoints
// left. totalRem is the seconds left, which the end screen scores.
//
// Contract:
// - Labels change only when their count changes; a set already empty on the first frame
//   raises AllDead at once, and every later change that leaves it empty raises it again,
//   until the time has run out.
// - The clock ticks once a second (scaled time) from the first frame: "Time: <m>m <s>s ".
//   Paused, the tick keeps coming but the clock stands still. At levelTime the clock ends
//   for good; timeCompleted is raised only if checkpoints remain.
// - totalRem reads levelTime from the first frame (not 0), so a win within the first second
//   scores the whole clock.

#include "core/TimedBehaviour.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "missions/Star.h"
#include "missions/Thing.h"

#include <cstdint>

class ThingMonitor : public Core::Utilities::TimedBehaviour {
public:
    // Scene data.
    ThingRuntimeSet* Set = nullptr;
    StarsRuntimeSet* StarSet = nullptr;
    Engine::BoundEvent<> AllDead;
    Engine::BoundEvent<> timeCompleted;
    Engine::Ref<Engine::UI::Label> CheckpointsText;
    Engine::Ref<Engine::UI::Label> StarsText;
    Engine::Ref<Engine::UI::Label> TimeText;
    std::int32_t levelTime = 60;

    /// Seconds left at the last tick.
    std::int32_t totalRem = 0;

    /// Toggles the clock's pause.
    void Pause() { m_Pause = !m_Pause; }
    bool paused() const { return m_Pause; }
    bool clockEnded() const { return m_GameOver; }

    virtual void Init();
    void UpdateText();
    void UpdateStarsText();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    virtual void TimeElapsed();

private:
    void SecondElapsed();
    int checkpointCount() const;
    int starCount() const;

    int m_PreviousCount = -1;
    int m_PreviousCountStars = -1;
    std::int32_t m_TotalSeconds = 0;
    bool m_GameOver = false;
    bool m_Pause = false;
};
