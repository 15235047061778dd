#pragma once
// A grid of square cells on which towers of any footprint fit where their cells are free. The
// grid's local origin is a corner; cells run along local x and local z. It needs a box
// collider on its object (sized here to the grid, zero height) so the pointer can hit it.

#include "battle/placement/IPlacementArea.h"
#include "battle/placement/PlacementTile.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <vector>

namespace TowerDefense::Towers::Placement {

class TowerPlacementGrid : public Engine::Component, public IPlacementArea {
public:
    /// Copied onto every cell when set (its root carries a PlacementTile).
    Engine::TemplateRef placementTileTemplateMobile;
    IntVector2 dimensions;
    /// Edge length of a cell in local units.
    float gridSize = 1;

    Engine::Transform& placementTransform() const override { return transform(); }
    IntVector2 WorldToGrid(Engine::Vector3 worldLocation, IntVector2 sizeOffset) const override;
    Engine::Vector3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) const override;
    TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) const override;
    /// InvalidArgumentError on "size" or "gridPos" when the footprint does not fit the grid.
    void Occupy(IntVector2 gridPos, IntVector2 size) override;
    void Clear(IntVector2 gridPos, IntVector2 size) override;

    bool IsOccupied(IntVector2 cell) const { return m_AvailableCells[Index(cell)]; }
    PlacementTile* TileAt(IntVector2 cell) const;

protected:
    void OnCreate() override;

private:
    size_t Index(IntVector2 cell) const {
        return size_t(cell.y) * size_t(dimensions.x) + size_t(cell.x);
    }
    void CheckFootprint(IntVector2 gridPos, IntVector2 size) const;
    void SetCells(IntVector2 gridPos, IntVector2 size, bool occupied);

    float m_InvGridSize = 1;
    std::vector<bool> m_AvailableCells; // true where a cell is occupied, row by row
    std::vector<Engine::Ref<PlacementTile>> m_Tiles;
};

} // namespace TowerDefense::Towers::Placement
