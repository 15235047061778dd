#pragma once
// A base the enemies attack; the level manager counts its death as a lost base.

#include "battle/health/DamageableBehaviour.h"

namespace TowerDefense::Level {

class PlayerHomeBase : public Core::Health::DamageableBehaviour {};

} // namespace TowerDefense::Level
