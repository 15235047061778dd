#pragma once
// A named call placed on a clip at a normalised time. The animator delivers it by name to the
// handlers that components on its object registered; the arguments are optional.

#include <string>

#include "engine/animation/AnimatorHash.h"

namespace Engine {

struct AnimationEvent {
    float normalizedTime = 0; ///< 0..1 within one cycle of the clip
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    int functionHash = 0; ///< StringToHash(functionName), set when the event is added to a clip
};

} // namespace Engine
