#pragma once
// Bends the road as its camera sees it: each frame, after the camera has moved, it bends the
// looks (RoadBend) of the road parts in this camera's view, and only those, so a long road
// costs per frame what is in view. Parts beyond the view keep their last bend until they come
// into it, and are bent before they are drawn.
//
// Contract: put it on the camera's object after the component that moves the camera (it bends
// in LateUpdate, in component order). Without a living road manager or camera it does nothing.

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Content::Runner {

class RoadBender : public Engine::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> m_camera;
};

} // namespace Content::Runner
