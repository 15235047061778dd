/*
 * Maps between world points and cells and keeps one occupied flag per cell. OnCreate has to run
 * first: it sizes the collider, the flags and the optional tiles from dimensions and gridSize, and
 * prepares the inverse size that WorldToGrid multiplies by. Occupy and Clear share SetCells, which
 * checks the footprint and then changes flag and tile together; Fits answers the same bounds
 * question without throwing.
 */
#include "battle/placement/TowerPlacementGrid.h"

#include "core/SaturatingMath.h"

#include "engine/physics/Colliders.h"
#include "engine/platform/Errors.h"

#include <cmath>

namespace TowerDefense::Towers::Placement {

namespace {
// Nearest integer, halves to the even one, pinned to the int32 range (NaN gives 0).
int32_t RoundToCell(float v) {
    // The clamp to 9e18 keeps the value inside the int64 range, about 9.22e18, because casting a
    // larger double is undefined behaviour. NaN is answered first, since fmin would replace it
    // with the limit.
    const double r = std::nearbyint(double(v));
    return std::isnan(r)
               ? 0
               : Core::Utilities::SaturateToInt32(int64_t(std::fmax(std::fmin(r, 9e18), -9e18)));
}
} // namespace

void TowerPlacementGrid::OnCreate() {
    // Negative sizes become 0 here, since the size_t product below would turn them into a huge
    // cell count.
    dimensions.x = std::max(dimensions.x, 0);
    dimensions.y = std::max(dimensions.y, 0);
    if (auto* box = GetComponent<Engine::BoxCollider>()) {
        // The local origin is a corner, so the centre lies at half the size: 4 by 3 cells with
        // gridSize 2 give a size of (8, 0, 6) and a centre of (4, 0, 3).
        const Engine::Vector3 size{float(dimensions.x) * gridSize, 0,
                                   float(dimensions.y) * gridSize};
        box->SetSize(size);
        box->SetCenter(size * 0.5f);
    }
    m_AvailableCells.assign(size_t(dimensions.x) * size_t(dimensions.y), false);
    m_InvGridSize = 1.0f / gridSize;
    m_Tiles.clear();
    if (!placementTileTemplateMobile)
        return;
    Engine::SceneObject& container = sceneObject().CreateChild("Container");
    container.transform().SetLocalPosition({});
    container.transform().SetLocalRotation(Engine::Quaternion::identity());
    m_Tiles.resize(m_AvailableCells.size());
    for (int32_t y = 0; y < dimensions.y; ++y)
        for (int32_t x = 0; x < dimensions.x; ++x) {
            Engine::SceneObject& copy =
                placementTileTemplateMobile->Instantiate(&container.transform());
            // GridToWorld returns world coordinates, so the world position is set, raised by 0.01
            // along world y.
            copy.transform().SetPosition(GridToWorld({x, y}, IntVector2::one()) +
                                         Engine::Vector3{0, 0.01f, 0});
            copy.transform().SetLocalRotation(Engine::Quaternion::identity());
            PlacementTile* tile = copy.GetComponent<PlacementTile>();
            if (tile)
                tile->SetState(PlacementTileState::Empty);
            // Stored even when null, so that a tile and its cell share one index.
            m_Tiles[Index({x, y})] = tile;
        }
}

IntVector2 TowerPlacementGrid::WorldToGrid(Engine::Vector3 worldLocation,
                                           IntVector2 sizeOffset) const {
    const Engine::Vector3 p = transform().InverseTransformPoint(worldLocation);
    // Subtracting half the footprint leads from its centre to its starting cell. With gridSize 2,
    // local x 5.5 and a width of 2, 2.75 - 1 = 1.75 rounds to cell 2; GridToWorld then gives (2 +
    // 1) * 2 = 6 as the snapped centre.
    return {RoundToCell(p.x * m_InvGridSize - float(sizeOffset.x) * 0.5f),
            RoundToCell(p.z * m_InvGridSize - float(sizeOffset.y) * 0.5f)};
}

Engine::Vector3 TowerPlacementGrid::GridToWorld(IntVector2 gridPosition,
                                                IntVector2 sizeOffset) const {
    const Engine::Vector3 local{(float(gridPosition.x) + float(sizeOffset.x) * 0.5f) * gridSize, 0,
                                (float(gridPosition.y) + float(sizeOffset.y) * 0.5f) * gridSize};
    return transform().TransformPoint(local);
}

TowerFitStatus TowerPlacementGrid::Fits(IntVector2 gridPos, IntVector2 size) const {
    if (size.x > dimensions.x || size.y > dimensions.y)
        return TowerFitStatus::OutOfBounds;
    // 64-bit sums: a footprint far out of the grid must not wrap around into it.
    if (gridPos.x < 0 || gridPos.y < 0 || int64_t(gridPos.x) + size.x > dimensions.x ||
        int64_t(gridPos.y) + size.y > dimensions.y)
        return TowerFitStatus::OutOfBounds;
    // The bounds check keeps these sums within dimensions, so int32 is wide enough here. A
    // zero-sized footprint inside the bounds visits no cell and fits.
    for (int32_t y = gridPos.y; y < gridPos.y + size.y; ++y)
        for (int32_t x = gridPos.x; x < gridPos.x + size.x; ++x)
            if (m_AvailableCells[Index({x, y})])
                return TowerFitStatus::Overlaps;
    return TowerFitStatus::Fits;
}

void TowerPlacementGrid::CheckFootprint(IntVector2 gridPos, IntVector2 size) const {
    // Size is tested on its own first so that the error names the right argument: a footprint too
    // large for any position reports "size", a misplaced one "gridPos".
    if (size.x > dimensions.x || size.y > dimensions.y)
        throw Engine::InvalidArgumentError("Given dimensions do not fit in our grid", "size");
    if (gridPos.x < 0 || gridPos.y < 0 || int64_t(gridPos.x) + size.x > dimensions.x ||
        int64_t(gridPos.y) + size.y > dimensions.y)
        throw Engine::InvalidArgumentError("Given footprint is out of range of our grid",
                                           "gridPos");
}

void TowerPlacementGrid::SetCells(IntVector2 gridPos, IntVector2 size, bool occupied) {
    // Checked before the first write, so a throw leaves the cells as they were. Cells already in
    // the requested state are no error.
    CheckFootprint(gridPos, size);
    for (int32_t y = gridPos.y; y < gridPos.y + size.y; ++y)
        for (int32_t x = gridPos.x; x < gridPos.x + size.x; ++x) {
            m_AvailableCells[Index({x, y})] = occupied;
            if (PlacementTile* tile = TileAt({x, y}))
                tile->SetState(occupied ? PlacementTileState::Filled : PlacementTileState::Empty);
        }
}

void TowerPlacementGrid::Occupy(IntVector2 gridPos, IntVector2 size) {
    SetCells(gridPos, size, true);
}

void TowerPlacementGrid::Clear(IntVector2 gridPos, IntVector2 size) {
    SetCells(gridPos, size, false);
}

PlacementTile* TowerPlacementGrid::TileAt(IntVector2 cell) const {
    // Without a tile template m_Tiles is empty, so the result is null.
    const size_t i = Index(cell);
    return i < m_Tiles.size() ? m_Tiles[i].get() : nullptr;
}

} // namespace TowerDefense::Towers::Placement
