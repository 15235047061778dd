#pragma once
// The layers the kit filters by name. Content (and tests) name them once at start-up.

namespace Adventure::Layers {

inline constexpr int k_Player = 8;
inline constexpr int k_Enemy = 9;
inline constexpr int k_Environment = 10;
inline constexpr int k_Checkpoint = 11;

/// Names layers 8 to 11 "Player", "Enemy", "Environment" and "Checkpoint".
void Register();

} // namespace Adventure::Layers
