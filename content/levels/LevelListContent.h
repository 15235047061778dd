#pragma once

// The game's levels as shipped: the missions, then the battle levels (content of the level list
// asset "LevelList").

#include "data/LevelList.h"

#include <memory>

namespace Core::Game {

inline constexpr const char* k_LevelListAssetName = "LevelList";

// A new list holding the shipped levels; the data-asset registry runs OnAfterLoad on it.
std::unique_ptr<LevelList> MakeDefaultLevelList();

} // namespace Core::Game
