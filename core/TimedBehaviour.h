#pragma once
// A component that advances the timers handed to it, every frame, by the scaled frame time.
// It owns none of them: the derived component creates its timers and starts them here.
//
// The walk goes from the last active timer to the first, over the list as it stood when the
// frame's walk began: a timer stopped or paused by an earlier callback is not ticked, one
// started by a callback is first ticked next frame, and none is ticked twice.
//
// Cost: each timer knows its slot in the list, so starting, pausing and stopping never search,
// and the walk is one pass over the slots that allocates nothing once the list has grown to
// its working size. A timer that leaves during a walk leaves an empty slot, closed up when the
// walk ends.
//
// Contract: a derived class that overrides Update calls TimedBehaviour::Update.

#include "core/Timer.h"

#include "engine/scene/Component.h"

#include <vector>

namespace Core::Utilities {

class TimedBehaviour : public Engine::Component {
public:
    ~TimedBehaviour() override;

    /// The timers being advanced, in start order (read outside the timers' callbacks).
    const std::vector<Timer*>& activeTimers() const { return m_ActiveTimers; }
    bool IsActive(const Timer& timer) const { return timer.m_Owner == this; }

protected:
    TimedBehaviour() = default;

    /// Adds the timer to the active list; one already there logs "Timer already exists!".
    /// A timer active on another behaviour moves here.
    void StartTimer(Timer& newTimer);
    /// Takes the timer out of the list (if there), keeping its accumulated time.
    void PauseTimer(Timer& timer);
    /// Zeroes the timer's time, then pauses it.
    void StopTimer(Timer& timer);

    void Update() override;

private:
    friend class Timer;
    void TickTimers(float deltaTime);
    void Forget(Timer& timer);
    void CloseGaps();

    std::vector<Timer*> m_ActiveTimers; // null in slots emptied during a walk
    size_t m_Gaps = 0;
    int m_WalkDepth = 0;
};

} // namespace Core::Utilities
