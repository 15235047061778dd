/*
 * Adds the tag and passes the text to the error log.
 */
#include "engine/animation/AnimationLog.h"

#include <string>

#include "engine/platform/Log.h"

namespace Engine {

void LogAnimationProblem(std::string_view text) {
    Log::Error("[ANIMATION] " + std::string(text));
}

} // namespace Engine
