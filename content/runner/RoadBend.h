#pragma once
// The tunnel's bend, drawn on the processor: a look-only child of a road part or of an item
// moves off its parent's line by the road's bend offsets (posX, posY) times the square of its
// distance ahead of the camera, so the tunnel curves away from the viewer while the physics
// stays straight. The nearest stretch stays straight, so the parts around the player meet
// without steps. Only put it on objects that carry no collider.
//
// Contract: it bends when the scene's RoadBender asks, which is each frame while its road part
// is in the camera's view; off a road part it is never bent (it stays on its parent's line).

#include "runner/RoadLook.h"

namespace Content::Runner {

class RoadBend : public ::Runner::RoadLook {
public:
    /// Sideways units per unit of offset per squared unit of distance.
    static constexpr float k_Curvature = 0.00008f;
    /// Distance ahead of the camera where the bend begins.
    static constexpr float k_Straight = 12;

    void Bend(const ::Runner::RoadManager& road, Engine::Vector3 camera) override;
};

} // namespace Content::Runner
