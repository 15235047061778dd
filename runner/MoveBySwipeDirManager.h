#pragma once
// Moves its object forward at the living player's speed (0 without one) and sideways or up
// and down by the swipe-direction reader's offset.

#include "engine/scene/Component.h"

namespace Runner {

class MoveBySwipeDirManager : public Engine::Component {
protected:
    void Update() override;
};

} // namespace Runner
