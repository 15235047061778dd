#pragma once
// Small test level: two rooms joined by a corridor, plus an island nobody can walk to.
//
//   room A  x -10..-2          corridor x -2..2, z -1..1 (area kCorridorArea)
//   room B  x   2..10          island   x 14..18, z -2..2
// Every floor's top is at y = 0.

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/navigation/NavObstacle.h"

namespace NavTest {

inline constexpr int kCorridorArea = 3;
inline const Engine::Vector3 kInRoomA{-6, 0, 0};
inline const Engine::Vector3 kInRoomB{6, 0, 0};
inline const Engine::Vector3 kOnIsland{16, 0, 0};

inline Engine::NavGeometry MakeLevel() {
    using Engine::Quaternion;
    using Engine::Vector3;
    Engine::NavGeometry g;
    g.AddBox({-6, -0.5f, 0}, {4, 0.5f, 5}, Quaternion::identity(), Engine::NavAreas::kWalkable);
    g.AddBox({0, -0.5f, 0}, {2, 0.5f, 1}, Quaternion::identity(), kCorridorArea);
    g.AddBox({6, -0.5f, 0}, {4, 0.5f, 5}, Quaternion::identity(), Engine::NavAreas::kWalkable);
    g.AddBox({16, -0.5f, 0}, {2, 0.5f, 2}, Quaternion::identity(), Engine::NavAreas::kWalkable);
    return g;
}

// A block standing across the corridor, closing it.
inline Engine::NavObstacleShape CorridorBlock() {
    return Engine::NavObstacleShape::Box({0, 1, 0}, {0.5f, 1, 1.5f});
}

} // namespace NavTest
