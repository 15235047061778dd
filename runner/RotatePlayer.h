#pragma once
// Tilts the player's model with the drag while a run is playing: up to 40° of pitch and 60° of
// roll, eased toward the target at ten times the frame duration.

#include "engine/scene/Component.h"

namespace Runner {

class RotatePlayer : public Engine::Component {
public:
    static constexpr float k_MaxRoll = 60;
    static constexpr float k_PitchDivisor = 1.5f;
    static constexpr float k_Ease = 10;

    // Kept for scene data; the tilt does not read them.
    float forwardSpeed = 5;
    float reverseSpeed = 2;
    float turnRate = 80;

protected:
    void Update() override;
};

} // namespace Runner
