/*
 * Advances the tracked wheels once per frame with unscaled time and drops each one once it has
 * stopped or been destroyed. Track refuses duplicates, because a wheel listed twice would be
 * advanced twice in a frame.
 */
#include "packages/prizewheel/SpinDriver.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "packages/prizewheel/PrizeWheel.h"

#include <algorithm>

namespace PrizeWheel {

SpinDriver& SpinDriver::instance() {
    return Engine::World::current().GetSystem<SpinDriver>();
}

void SpinDriver::Track(Wheel& wheel) {
    Engine::Ref<Wheel> ref(wheel);
    if (std::find(m_wheels.begin(), m_wheels.end(), ref) == m_wheels.end())
        m_wheels.push_back(ref);
}

void SpinDriver::FrameAnimate(float) {
    // End callbacks may start spins: walk a copy.
    const std::vector<Engine::Ref<Wheel>> wheels = m_wheels;
    const float dt = Engine::Time::unscaledDeltaTime();
    for (const Engine::Ref<Wheel>& ref : wheels)
        if (Wheel* wheel = ref.get())
            wheel->Advance(dt);
    // Checked after the walk, so a wheel whose end callback has set it spinning again stays
    // tracked.
    std::erase_if(m_wheels, [](const Engine::Ref<Wheel>& ref) {
        Wheel* wheel = ref.get();
        return !wheel || !wheel->isSpinning();
    });
}

} // namespace PrizeWheel
