#pragma once
// The battle's object layers and which of them meet in physics.
//
//   Ground, PlacementArea, Tower, Enemy    bodies of the level
//   PlayerProjectile                       hits Enemy and Ground
//   EnemyProjectile                        hits Tower and Ground
//   Range                                  tower and attacker ranges: see Enemy and Tower
//   Node                                   path node triggers: see Enemy

namespace TowerDefense::Content {

namespace BattleLayers {
inline constexpr int k_Ground = 8;
inline constexpr int k_PlacementArea = 9;
inline constexpr int k_Tower = 10;
inline constexpr int k_Enemy = 11;
inline constexpr int k_PlayerProjectile = 12;
inline constexpr int k_EnemyProjectile = 13;
inline constexpr int k_Range = 14;
inline constexpr int k_Node = 15;

constexpr int Mask(int layer) {
    return 1 << layer;
}

/// Names the layers and sets the collision matrix of the current world.
void Apply();
} // namespace BattleLayers

} // namespace TowerDefense::Content
