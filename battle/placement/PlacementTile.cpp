/*
 * Swaps the tile's shared material to match its state, finding and keeping the renderer on first
 * use. Any state other than Empty takes the filled material.
 */
#include "battle/placement/PlacementTile.h"

#include "engine/render/MeshRenderer.h"

namespace TowerDefense::Towers::Placement {

void PlacementTile::SetState(PlacementTileState state) {
    if (!tileRenderer)
        tileRenderer = GetComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer* renderer = tileRenderer.get();
    const std::shared_ptr<Engine::Material>& material =
        state == PlacementTileState::Empty ? emptyMaterial : filledMaterial;
    if (renderer && material)
        renderer->SetSharedMaterial(material);
}

} // namespace TowerDefense::Towers::Placement
