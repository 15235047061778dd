#pragma once
// A target object that runs ahead with the player's drag while a run is playing: forward at
// speedDefault, sideways by the drag, unclamped.

#include "engine/scene/Component.h"

#include <cstdint>

namespace Runner {

class TargetController : public Engine::Component {
public:
    std::int32_t speedDefault = 0;

protected:
    void Update() override;
};

} // namespace Runner
