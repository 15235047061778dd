#include "core/TimedBehaviour.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <utility>

namespace Core::Utilities {

TimedBehaviour::~TimedBehaviour() {
    for (Timer* t : m_ActiveTimers)
        t->m_Owner = nullptr;
}

void TimedBehaviour::StartTimer(Timer& newTimer) {
    if (newTimer.m_Owner == this) {
        Engine::Log::Warning("Timer already exists!");
        return;
    }
    if (newTimer.m_Owner)
        newTimer.m_Owner->Forget(newTimer);
    m_ActiveTimers.push_back(&newTimer);
    newTimer.m_Owner = this;
    newTimer.m_StartSerial = ++m_NextSerial;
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
    if (m_ActiveTimers.empty())
        return;
    // Callbacks may start, stop or pause any timer; walk what was active when the walk began
    // and skip entries that left the list (or left and came back) since.
    std::vector<std::pair<Timer*, uint64_t>> walk;
    walk.reserve(m_ActiveTimers.size());
    for (Timer* t : m_ActiveTimers)
        walk.emplace_back(t, t->m_StartSerial);
    for (size_t i = walk.size(); i-- > 0;) {
        auto [timer, serial] = walk[i];
        if (!IsActiveSince(timer, serial))
            continue;
        if (timer->Tick(deltaTime))
            StopTimer(*timer);
    }
}

bool TimedBehaviour::IsActiveSince(const Timer* timer, uint64_t serial) const {
    // Pointer comparison first: only a timer still in the list is known to be alive.
    return std::find(m_ActiveTimers.begin(), m_ActiveTimers.end(), timer) != m_ActiveTimers.end() &&
           timer->m_StartSerial == serial;
}

void TimedBehaviour::Forget(Timer& timer) {
    std::erase(m_ActiveTimers, &timer);
    timer.m_Owner = nullptr;
}

} // namespace Core::Utilities
