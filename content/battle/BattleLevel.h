#pragma once
// The battle levels of the game, built in code from a plain description: the ground with the
// agents' roads drawn on it, the node paths from each spawn to a home base, the placement grids
// and single spots, the waves, the level manager, the angled camera, and the heads-up display
// (build list, read-outs, tower panel, end screen, pause menu).
//
// Agents: "Grunt" walks the road on the navigation mesh and bites through towers that close it
// (the sandbox walker), "Drone" flies over them (the sandbox flyer). Towers: the sandbox's five, in
// the build list's order Laser, Rocket, Mortar, Emp, Generator.

#include "battle/placement/IntVector2.h"

#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace TowerDefense::Content {

enum class AgentKind { Grunt, Drone };

struct BattleSpawn {
    AgentKind kind = AgentKind::Grunt;
    /// Seconds after the previous spawn of the wave.
    float delay = 1;
    /// Index of the route it starts on.
    int route = 0;
};

struct BattleWave {
    std::vector<BattleSpawn> spawns;
    /// Above 0: the next wave starts after this many seconds even while this one spawns.
    float timeToNextWave = 0;
};

/// A road from a spawn to a home base through its waypoints (x, z on the ground).
struct BattleRoute {
    std::vector<Engine::Vector2> waypoints;
    /// Index into the home bases.
    int base = 0;
    /// Optional: at waypoint `branchAt`, a second way through `branch` rejoining at waypoint
    /// `branchAt + 1`, picked 1 time in (weights + 1) against the main way's `mainWeight`.
    int branchAt = -1;
    Engine::Vector2 branch;
    int mainWeight = 3;
};

struct BattleGrid {
    /// The grid's corner on the ground (x, z); cells run along +x and +z.
    Engine::Vector2 corner;
    Core::Utilities::IntVector2 dimensions;
};

struct BattleLevelDescription {
    std::string scene;
    Engine::Vector2 groundSize{40, 40};
    std::vector<Engine::Vector2> bases;
    float baseHealth = 20;
    std::vector<BattleRoute> routes;
    std::vector<BattleGrid> grids;
    std::vector<Engine::Vector2> spots;
    std::vector<BattleWave> waves;
    int32_t startingCurrency = 150;
    int32_t gainAddition = 1;
    float gainRate = 1;
    float introTime = 3;
    /// The camera's look-at point and distance at the start.
    Engine::Vector2 cameraFocus;
    float cameraDistance = 36;
};

/// Builds the level into the current world.
void BuildBattleLevel(const BattleLevelDescription& level);

const BattleLevelDescription& Battle1Level();
const BattleLevelDescription& Battle2Level();

/// Registers "Battle1" and "Battle2".
void RegisterBattleScenes();

} // namespace TowerDefense::Content
