#include "content/runner/RoadBend.h"

#include "engine/render/Camera.h"
#include "runner/RoadManager.h"

namespace Content::Runner {

void RoadBend::LateUpdate() {
    const ::Runner::RoadManager* road = ::Runner::RoadManager::Instance();
    const Engine::Camera* camera = Engine::Camera::main();
    Engine::Transform* parent = transform().parent();
    if (!road || !camera || !parent)
        return;
    Engine::Vector3 anchor = parent->position();
    float ahead = anchor.z - camera->transform().position().z - k_Straight;
    float bend = ahead > 0 ? ahead * ahead * k_Curvature : 0.0f;
    transform().SetPosition(anchor + Engine::Vector3{road->posX * bend, road->posY * bend, 0});
}

} // namespace Content::Runner
