#pragma once
// A timeline's stand-in: once played it runs for `duration` scaled seconds, then stops. The kit
// starts one from a game command and pauses the playing ones while the game is paused.

#include "engine/scene/Component.h"

namespace Adventure {

class TimelineDirector : public Engine::Component {
public:
    enum class State { Stopped, Playing, Paused };

    float duration = 1;

    /// Plays from the start.
    void Play();
    /// A playing director holds where it is; others stay as they are.
    void Pause();
    /// A paused director plays on; others stay as they are.
    void Resume();
    State state() const { return m_State; }
    float time() const { return m_Time; }

protected:
    void Update() override;

private:
    State m_State = State::Stopped;
    float m_Time = 0;
};

} // namespace Adventure
