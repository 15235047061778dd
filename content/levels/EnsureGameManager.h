#pragma once
// A scene started on its own (a test, `--scene`) gets the game manager the menu would have made,
// holding the game's level list, so what it pays and records goes to the store.

#include "data/GameManager.h"

namespace TowerDefense::Game {

/// The scene's game manager: the existing one, or a new one on an object of its own.
GameManager& EnsureGameManager();

} // namespace TowerDefense::Game
