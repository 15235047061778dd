#pragma once
// An enemy's eyes: the heroine is seen when she is alive, within the detection radius on the
// flat, inside the view cone, not too far above or below (on request), and at least one of two
// rays from the eye (to her feet, to 1.5 above them) is not blocked.

#include "engine/scene/Transform.h"

#include <cstdint>

namespace Adventure {

class PlayerController;

struct TargetScanner {
    float heightOffset = 0;
    float detectionRadius = 10;
    /// Full width of the view cone in degrees.
    float detectionAngle = 270;
    float maxHeightDifference = 1;
    uint32_t viewBlockerLayerMask = 0;

    PlayerController* Detect(const Engine::Transform& detector,
                             bool useHeightDifference = true) const;
};

} // namespace Adventure
