/*
 * Gives the phases of a level fixed values, 0 to 5.
 */
#pragma once

namespace TowerDefense::Level {

enum class LevelState {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5
};

} // namespace TowerDefense::Level
