#pragma once
// Count-down timers with a callback, advanced by the TimedBehaviour they are started on.
//
// Timer fires once when its accumulated time reaches its duration; the behaviour then stops
// it (time back to 0, out of the active list), so it can be started again from zero.
// RepeatingTimer fires at most once per tick, drops any overshoot and stays active.
//
// Contract: a timer is owned by the component that creates it and is advanced by at most one
// TimedBehaviour at a time. Destroying a timer takes it out of that behaviour's list. From a
// callback a timer may be stopped, paused, restarted or re-timed, but not destroyed.

#include <cstddef>
#include <functional>

namespace Core::Utilities {

class TimedBehaviour;

class Timer {
public:
    /// A duration of 0, below 0 or not a number becomes 0.1 s.
    Timer(float newTime, std::function<void()> onElapsed);
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Accumulated time over duration, clamped to [0, 1].
    float normalizedProgress() const;
    /// Advances the timer; true means it elapsed and leaves the active list.
    virtual bool Tick(float deltaTime);
    /// Accumulated time back to 0.
    void Reset();
    /// Calls the callback now, leaving the times alone.
    void FireEvent();
    /// New duration (0.1 s for 0, below 0 or not a number); the accumulated time is kept.
    void SetTime(float newTime);

    float time() const { return m_Time; }
    float currentTime() const { return m_CurrentTime; }

protected:
    /// Adds deltaTime; once the duration is reached calls the callback and returns true.
    bool AssessTime(float deltaTime);
    void SetCurrentTime(float t) { m_CurrentTime = t; }

private:
    friend class TimedBehaviour;

    std::function<void()> m_Callback;
    float m_Time;
    float m_CurrentTime = 0;
    TimedBehaviour* m_Owner = nullptr; // the behaviour whose active list holds it
    size_t m_Slot = 0;                 // its index in that list
};

class RepeatingTimer : public Timer {
public:
    using Timer::Timer;
    /// Fires when due and restarts from 0; never leaves the active list on its own.
    bool Tick(float deltaTime) override;
};

} // namespace Core::Utilities
