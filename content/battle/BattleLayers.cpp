/*
 * Names the battle's layers and sets which of them collide, from one table of names and one of
 * meeting pairs. Contact has to be listed: a pair of these layers that is absent from the second
 * table, such as two enemies, is ignored.
 */
#include "content/battle/BattleLayers.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

#include <array>
#include <utility>

namespace TowerDefense::Content::BattleLayers {

void Apply() {
    static constexpr std::array<std::pair<int, const char*>, 8> k_Names = {{
        {k_Ground, "Ground"},
        {k_PlacementArea, "PlacementArea"},
        {k_Tower, "Tower"},
        {k_Enemy, "Enemy"},
        {k_PlayerProjectile, "PlayerProjectile"},
        {k_EnemyProjectile, "EnemyProjectile"},
        {k_Range, "Range"},
        {k_Node, "Node"},
    }};
    static constexpr std::array<std::pair<int, int>, 9> k_Meets = {{
        {k_PlayerProjectile, k_Enemy},
        {k_PlayerProjectile, k_Ground},
        {k_EnemyProjectile, k_Tower},
        {k_EnemyProjectile, k_Ground},
        {k_Range, k_Enemy},
        {k_Range, k_Tower},
        {k_Node, k_Enemy},
        {k_Enemy, k_Ground},
        {k_Tower, k_Ground},
    }};
    for (auto [layer, name] : k_Names)
        Engine::LayerMask::SetLayerName(layer, name);
    // Clears all 8 x 8 combinations, a layer with itself included, so no earlier setting between
    // these layers survives. It must run before the loop below, which it would otherwise undo.
    for (auto [a, _] : k_Names)
        for (auto [b, __] : k_Names)
            Engine::Physics::IgnoreLayerCollision(a, b, true);
    for (auto [a, b] : k_Meets)
        Engine::Physics::IgnoreLayerCollision(a, b, false);
}

} // namespace TowerDefense::Content::BattleLayers
