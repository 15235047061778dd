/*
 * Registers the names that the grenade and shield later turn into masks, so it has to run before
 * them.
 */
#include "adventure/AdventureLayers.h"

#include "engine/scene/Layers.h"

namespace Adventure::Layers {

void Register() {
    Engine::LayerMask::SetLayerName(k_Player, "Player");
    Engine::LayerMask::SetLayerName(k_Enemy, "Enemy");
    Engine::LayerMask::SetLayerName(k_Environment, "Environment");
    Engine::LayerMask::SetLayerName(k_Checkpoint, "Checkpoint");
}

} // namespace Adventure::Layers
