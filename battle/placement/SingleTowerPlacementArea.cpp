/*
 * Keeps one occupied flag for the whole spot and shows it on an optional tile. Occupy and Clear
 * both go through SetOccupied, so flag and tile change together.
 */
#include "battle/placement/SingleTowerPlacementArea.h"

#include "engine/scene/SceneObject.h"

namespace TowerDefense::Towers::Placement {

void SingleTowerPlacementArea::OnCreate() {
    if (!placementTileTemplateMobile)
        return;
    Engine::SceneObject& copy = placementTileTemplateMobile->Instantiate(&transform());
    copy.transform().SetLocalPosition({0, 0.05f, 0});
    m_SpawnedTile = copy.GetComponent<PlacementTile>();
    // Reapplies the flag so that the new tile shows the current state from the start.
    SetOccupied(m_IsOccupied);
}

Engine::Vector3 SingleTowerPlacementArea::GridToWorld(IntVector2, IntVector2) const {
    return transform().position();
}

void SingleTowerPlacementArea::Occupy(IntVector2, IntVector2) {
    SetOccupied(true);
}

void SingleTowerPlacementArea::Clear(IntVector2, IntVector2) {
    SetOccupied(false);
}

void SingleTowerPlacementArea::SetOccupied(bool occupied) {
    m_IsOccupied = occupied;
    if (PlacementTile* t = m_SpawnedTile.get())
        t->SetState(occupied ? PlacementTileState::Filled : PlacementTileState::Empty);
}

} // namespace TowerDefense::Towers::Placement
