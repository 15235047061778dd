#pragma once
// Marks a solid obstacle a horse may jump: a fence, a log. The horse looks for one ahead when
// its rider asks for a jump, takes off where its arc will carry it over, or refuses in front of
// it. Put it on the object that carries the obstacle's collider (or a parent of it).
//
// Contract: `height` is the top of the obstacle above the object's position, in world metres;
// `depth` its thickness across the way a horse crosses it. Both are read when a horse comes to
// it, so changing them takes effect at once.

#include "engine/scene/Component.h"

namespace Riding {

class JumpObstacle : public Engine::Component {
public:
    float height = 1;
    float depth = 0.3f;

    /// The obstacle's top in world space.
    float topY() const;
};

} // namespace Riding
