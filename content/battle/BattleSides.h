#pragma once
// The two sides of every battle: the player's towers and bases, and the enemies. Each may harm
// the other; neither harms its own. The sides never change, so one pair serves the whole
// program (templates' inert copies included).

#include "battle/health/Alignment.h"

namespace TowerDefense::Content {

class BattleSides {
public:
    Core::Health::SimpleAlignment player;
    Core::Health::SimpleAlignment enemy;

    static const BattleSides& Get();

private:
    BattleSides() {
        player.opponents = {&enemy};
        enemy.opponents = {&player};
    }
};

} // namespace TowerDefense::Content
