#pragma once
// The wheel's own weighted pick, used when the game installs no chooser of its own.

#include <vector>

namespace PrizeWheel {

/// Index drawn with probability proportional to its chance, from the engine's global random
/// generator. Chances that are negative or not finite count as 0; when no chance is positive
/// every index is equally likely. -1 for an empty list.
int ChooseByChance(const std::vector<float>& chances);

} // namespace PrizeWheel
