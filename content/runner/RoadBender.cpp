/*
 * Passes the camera's position to the looks of the road parts in view, once per frame. Start finds
 * the camera on the same object, and LateUpdate does the rest.
 */
#include "content/runner/RoadBender.h"

#include "runner/RoadLook.h"
#include "runner/RoadManager.h"

namespace Content::Runner {

void RoadBender::Start() {
    m_camera = Engine::Ref<Engine::Camera>(GetComponent<Engine::Camera>());
}

void RoadBender::LateUpdate() {
    const ::Runner::RoadManager* road = ::Runner::RoadManager::Instance();
    const Engine::Camera* camera = m_camera.get();
    if (!road || !camera)
        return;
    // Read once, so that neighbouring parts bend along the same curve.
    const Engine::Vector3 eye = camera->transform().position();
    road->ForEachPartInView(camera, [&](const ::Runner::PartOfRoadManager& part) {
        for (const Engine::Ref<::Runner::RoadLook>& look : part.looks())
            if (::Runner::RoadLook* bent = look.get())
                bent->Bend(*road, eye);
    });
}

} // namespace Content::Runner
