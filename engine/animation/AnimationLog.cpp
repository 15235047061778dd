#include "engine/animation/AnimationLog.h"

#include <iostream>
#include <string>

namespace Engine {

void LogAnimationProblem(std::string_view text) {
    std::cerr << "[ANIMATION] " << text << '\n';
}

} // namespace Engine
