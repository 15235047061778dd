#pragma once
// The one place the animation layer reports bad content or bad calls: an error line with the
// "[ANIMATION]" tag. Play goes on.

#include <string_view>

namespace Engine {

void LogAnimationProblem(std::string_view text);

} // namespace Engine
