/*
 * Sets a look's position from its parent's anchor, so repeated bends do not add up.
 */
#include "content/runner/RoadBend.h"

#include "runner/RoadManager.h"

namespace Content::Runner {

void RoadBend::Bend(const ::Runner::RoadManager& road, Engine::Vector3 camera) {
    Engine::Transform* parent = transform().parent();
    if (!parent)
        return;
    Engine::Vector3 anchor = parent->position();
    // With the camera at z 0 and the anchor at 112, ahead is 100 and bend 0.8; a posX of 5 shifts
    // the look by 4.
    float ahead = anchor.z - camera.z - k_Straight;
    float bend = ahead > 0 ? ahead * ahead * k_Curvature : 0.0f;
    transform().SetPosition(anchor + Engine::Vector3{road.posX * bend, road.posY * bend, 0});
}

} // namespace Content::Runner
