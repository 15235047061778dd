#include "core/TimedBehaviour.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace Core::Utilities {

TimedBehaviour::~TimedBehaviour() {
    for (Timer* t : m_ActiveTimers)
        if (t)
            t->m_Owner = nullptr;
}

void TimedBehaviour::StartTimer(Timer& newTimer) {
    if (newTimer.m_Owner == this) {
        Engine::Log::Warning("Timer already exists!");
        return;
    }
    if (newTimer.m_Owner)
        newTimer.m_Owner->Forget(newTimer);
    newTimer.m_Owner = this;
    newTimer.m_Slot = m_ActiveTimers.size();
    m_ActiveTimers.push_back(&newTimer);
}

void TimedBehaviour::PauseTimer(Timer& timer) {
    if (timer.m_Owner == this)
        Forget(timer);
}

void TimedBehaviour::StopTimer(Timer& timer) {
    timer.Reset();
    PauseTimer(timer);
}

void TimedBehaviour::Update() {
    TickTimers(Engine::Time::deltaTime());
}

void TimedBehaviour::TickTimers(float deltaTime) {
    // Callbacks may start, stop or pause any timer. Slots past `count` were filled during this
    // walk and wait for the next frame; a slot emptied during the walk is skipped. A timer
    // stopped and started again by a callback sits in a new slot past `count`.
    struct WalkScope {
        TimedBehaviour& self;
        explicit WalkScope(TimedBehaviour& s) : self(s) { ++self.m_WalkDepth; }
        ~WalkScope() {
            if (--self.m_WalkDepth == 0)
                self.CloseGaps();
        }
    } scope(*this);
    for (size_t i = m_ActiveTimers.size(); i-- > 0;) {
        Timer* timer = m_ActiveTimers[i];
        if (timer && timer->Tick(deltaTime))
            StopTimer(*timer);
    }
}

void TimedBehaviour::Forget(Timer& timer) {
    m_ActiveTimers[timer.m_Slot] = nullptr;
    timer.m_Owner = nullptr;
    ++m_Gaps;
    if (m_WalkDepth == 0)
        CloseGaps();
}

void TimedBehaviour::CloseGaps() {
    if (m_Gaps == 0)
        return;
    size_t kept = 0;
    for (Timer* t : m_ActiveTimers)
        if (t) {
            t->m_Slot = kept;
            m_ActiveTimers[kept++] = t;
        }
    m_ActiveTimers.resize(kept);
    m_Gaps = 0;
}

} // namespace Core::Utilities
