#pragma once
// An entrance of a scene, named by a tag A..G: where a transition places the heroine.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

namespace Adventure {

enum class DestinationTag { A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6 };

const char* ToString(DestinationTag tag);

class SceneTransitionDestination : public Engine::Component {
public:
    DestinationTag destinationTag = DestinationTag::A;
    Engine::Ref<Engine::SceneObject> transitioningSceneObject;
    Engine::BoundEvent<> OnReachDestination;
};

} // namespace Adventure
