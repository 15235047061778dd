#pragma once
// Turns every spinning wheel of the world once per frame, in the animation phase. Lives in
// the world rather than on the wheel's object, so a hidden page cannot stop a spin.

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <vector>

namespace PrizeWheel {

class Wheel;

class SpinDriver : public Engine::WorldSystem {
public:
    static SpinDriver& instance();

    void Track(Wheel& wheel);
    int spinningCount() const { return int(m_wheels.size()); }

    void FrameAnimate(float dt) override;

private:
    std::vector<Engine::Ref<Wheel>> m_wheels;
};

} // namespace PrizeWheel
