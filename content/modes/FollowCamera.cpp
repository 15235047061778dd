/*
 * Places the camera afresh at each late update, with no smoothing, from the position and heading
 * of the first active candidate.
 */
#include "content/modes/FollowCamera.h"

namespace Content::Modes {

Engine::SceneObject* FollowCamera::target() const {
    for (const auto& candidate : candidates)
        if (Engine::SceneObject* o = candidate.get(); o && o->activeInHierarchy())
            return o;
    return nullptr;
}

void FollowCamera::LateUpdate() {
    Engine::SceneObject* followed = target();
    if (!followed)
        return;
    const Engine::Transform& t = followed->transform();
    const Engine::Vector3 up = Engine::Vector3::up();
    // Moved before it is aimed, since LookAt works from where it stands.
    transform().SetPosition(t.position() - t.forward() * distance + up * height);
    transform().LookAt(t.position() + up * lookHeight);
}

} // namespace Content::Modes
