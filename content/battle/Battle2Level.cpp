// "Valley Siege": two gates in the north, two stables in the south, a road from each gate to
// its stable with a shared grid between them, and waves where drones outnumber the grunts.

#include "content/battle/BattleLevel.h"

namespace TowerDefense::Content {

namespace {

using G = AgentKind;

// Spawns alternating between the two gates; every `gruntEvery`-th one walks.
BattleWave BothGates(int count, float delay, int gruntEvery, float timed = 0) {
    BattleWave wave{{}, timed};
    for (int i = 0; i < count; ++i)
        wave.spawns.push_back(
            {i % gruntEvery == gruntEvery - 1 ? G::Grunt : G::Drone, delay, i % 2});
    return wave;
}

BattleLevelDescription Make() {
    BattleLevelDescription level;
    level.scene = "Battle2";
    level.groundSize = {44, 40};
    level.bases = {{-14, -15}, {14, -15}};
    level.baseHealth = 15;
    BattleRoute west;
    west.waypoints = {{-16, 17}, {-16, 6}, {-4, 6}, {-4, -6}, {-14, -6}};
    west.base = 0;
    BattleRoute east;
    east.waypoints = {{16, 17}, {16, 6}, {4, 6}, {4, -6}, {14, -6}};
    east.base = 1;
    level.routes = {west, east};
    level.grids = {{{-2, -5}, {4, 10}}, {{-13, 9}, {4, 3}}, {{9, 9}, {4, 3}}};
    level.spots = {{-9, -10}, {9, -10}};
    level.waves = {BothGates(6, 1.2f, 100), BothGates(14, 0.8f, 2), BothGates(12, 0.9f, 100, 25),
                   BothGates(16, 0.7f, 3), BothGates(24, 0.5f, 4)};
    level.startingCurrency = 200;
    level.cameraFocus = {0, 0};
    level.cameraDistance = 42;
    return level;
}

} // namespace

const BattleLevelDescription& Battle2Level() {
    static const BattleLevelDescription level = Make();
    return level;
}

} // namespace TowerDefense::Content
