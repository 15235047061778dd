#pragma once
// One road part: it places its four walls around the tunnel on its first frame, and once the
// player is more than 20 units past it during a run it moves itself to the front of the road
// with a fresh coin or obstacle.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Runner {

class PartOfRoadManager : public Engine::Component {
public:
    static constexpr float k_RecycleDistance = 20;

    // Scene data.
    Engine::Ref<Engine::SceneObject> left, right, top, bot;

protected:
    void Start() override;
    void FixedUpdate() override;
};

} // namespace Runner
