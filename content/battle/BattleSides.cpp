/*
 * Hands out the one shared pair of sides, built on first call.
 */
#include "content/battle/BattleSides.h"

namespace TowerDefense::Content {

const BattleSides& BattleSides::Get() {
    static const BattleSides sides;
    return sides;
}

} // namespace TowerDefense::Content
