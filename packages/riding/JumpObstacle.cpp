/*
 * Adds the obstacle's height to its object's y on each call.
 */
#include "packages/riding/JumpObstacle.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Riding {

float JumpObstacle::topY() const {
    return transform().position().y + height;
}

} // namespace Riding
