/*
 * Holds callbacks until both a frame number and an unscaled time have been reached. Post records
 * the two limits, and RunDue takes out what has met them and runs it.
 */
#include "packages/mobile/Deliveries.h"

#include "engine/scene/Hooks.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Mobile {

void Deliveries::Post(float unscaledDelay, std::function<void()> answer) {
    // NaN, infinite and negative delays become 0, which means the next frame: posted on frame 10,
    // the answer is ready from frame 11.
    const double delay = std::isfinite(unscaledDelay) && unscaledDelay > 0 ? unscaledDelay : 0.0;
    m_waiting.push_back({Engine::Time::frameCount() + 1,
                         Engine::Time::unscaledTimeAsDouble() + delay, std::move(answer)});
}

void Deliveries::RunDue() {
    const uint64_t frame = Engine::Time::frameCount();
    const double now = Engine::Time::unscaledTimeAsDouble();
    std::vector<Waiting> due;
    std::vector<Waiting> later;
    for (Waiting& w : m_waiting)
        (w.readyFrame <= frame && w.dueTime <= now ? due : later).push_back(std::move(w));
    // The queue is replaced before any answer runs, so an answer that calls Post appends to
    // m_waiting and not to the list being walked.
    m_waiting = std::move(later);
    for (Waiting& w : due)
        Engine::HookAccess::Guard("mobile services answer", w.answer);
}

} // namespace Mobile
