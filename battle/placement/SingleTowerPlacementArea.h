/*
 * Implements the placement interface with a single flag in place of a grid, so a caller can treat
 * this spot like any other area.
 */
#pragma once
// A spot for one tower of any footprint: always cell (0, 0), at the spot's own position.

#include "battle/placement/IPlacementArea.h"
#include "battle/placement/PlacementTile.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace TowerDefense::Towers::Placement {

// Cell and footprint arguments are accepted but never read. Occupy does not refuse a taken spot,
// so a caller has to ask Fits first.
class SingleTowerPlacementArea : public Engine::Component, public IPlacementArea {
public:
    // Optional; without it no tile is made and only the flag changes.
    Engine::TemplateRef placementTileTemplateMobile;

    Engine::Transform& placementTransform() const override { return transform(); }
    IntVector2 WorldToGrid(Engine::Vector3, IntVector2) const override {
        return IntVector2::zero();
    }
    Engine::Vector3 GridToWorld(IntVector2, IntVector2) const override;
    // Never gives OutOfBounds, as no footprint is too large here.
    TowerFitStatus Fits(IntVector2, IntVector2) const override {
        return m_IsOccupied ? TowerFitStatus::Overlaps : TowerFitStatus::Fits;
    }
    void Occupy(IntVector2, IntVector2) override;
    void Clear(IntVector2, IntVector2) override;

    bool isOccupied() const { return m_IsOccupied; }
    // Null while no tile has been spawned.
    PlacementTile* tile() const { return m_SpawnedTile.get(); }

protected:
    void OnCreate() override;

private:
    void SetOccupied(bool occupied);

    Engine::Ref<PlacementTile> m_SpawnedTile;
    bool m_IsOccupied = false;
};

} // namespace TowerDefense::Towers::Placement
