// "Stable Defense": one road from the north gate to the stable in the south, winding in an S
// with a side way most raiders pass by, three grids and three single spots beside it (the
// south-west grid lies across the road: towers there close it, and grunts bite through them),
// five waves of grunts and drones.

#include "content/battle/BattleLevel.h"

namespace TowerDefense::Content {

namespace {

using G = AgentKind;

BattleWave Mixed(int count, float delay, int dronesEvery, float timed = 0) {
    BattleWave wave{{}, timed};
    for (int i = 0; i < count; ++i)
        wave.spawns.push_back({i % dronesEvery == dronesEvery - 1 ? G::Drone : G::Grunt, delay, 0});
    return wave;
}

BattleLevelDescription Make() {
    BattleLevelDescription level;
    level.scene = "Battle1";
    level.groundSize = {40, 40};
    level.bases = {{10, -14}};
    level.baseHealth = 20;
    BattleRoute road;
    road.waypoints = {{-12, 17}, {-12, 8}, {12, 8}, {12, -2}, {-12, -2}, {-12, -12}};
    road.base = 0;
    road.branchAt = 2; // at the north-east bend some cut across
    road.branch = {4, 3};
    road.mainWeight = 3;
    level.routes = {road};
    level.grids = {{{-10, 10}, {6, 3}}, {{-6, 1}, {4, 4}}, {{-15, -8}, {6, 2}}};
    level.spots = {{8, 12}, {15, 3}, {0, -16.5f}};

    BattleWave first;
    for (int i = 0; i < 8; ++i)
        first.spawns.push_back({G::Grunt, 1.2f, 0});
    BattleWave second;
    for (int i = 0; i < 10; ++i)
        second.spawns.push_back({i % 5 >= 3 ? G::Drone : G::Grunt, i == 5 ? 0.0f : 0.8f, 0});
    level.waves = {first, second, Mixed(10, 1.0f, 3, 20), Mixed(13, 0.7f, 13), Mixed(20, 0.6f, 2)};
    level.startingCurrency = 150;
    level.cameraFocus = {0, 0};
    level.cameraDistance = 40;
    return level;
}

} // namespace

const BattleLevelDescription& Battle1Level() {
    static const BattleLevelDescription level = Make();
    return level;
}

} // namespace TowerDefense::Content
