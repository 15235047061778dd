#pragma once
// The states of a mission, numbered as the battle level's states are.

enum class MyLevelState {
    Intro = 0,
    Building = 1,
    SpawningEnemies = 2,
    AllEnemiesSpawned = 3,
    Lose = 4,
    Win = 5
};
