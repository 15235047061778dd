#pragma once
// Where towers stand: converts world points to cells and back, answers whether a footprint
// fits, and marks cells occupied or free.

#include "battle/placement/IntVector2.h"

#include "engine/math/Vector.h"

namespace Engine {
class Transform;
}

namespace TowerDefense::Towers::Placement {

using Core::Utilities::IntVector2;

enum class TowerFitStatus { Fits = 0, Overlaps = 1, OutOfBounds = 2 };

class IPlacementArea {
public:
    virtual ~IPlacementArea() = default;
    virtual Engine::Transform& placementTransform() const = 0;
    /// The cell where a footprint of `sizeOffset` centred on the point starts; not clamped.
    virtual IntVector2 WorldToGrid(Engine::Vector3 worldPosition, IntVector2 sizeOffset) const = 0;
    /// The world centre of a footprint of `sizeOffset` starting at the cell.
    virtual Engine::Vector3 GridToWorld(IntVector2 gridPosition, IntVector2 sizeOffset) const = 0;
    virtual TowerFitStatus Fits(IntVector2 gridPos, IntVector2 size) const = 0;
    virtual void Occupy(IntVector2 gridPos, IntVector2 size) = 0;
    virtual void Clear(IntVector2 gridPos, IntVector2 size) = 0;
};

namespace PlacementAreaExtensions {
/// The centre of the footprint the point falls on.
inline Engine::Vector3 Snap(const IPlacementArea& area, Engine::Vector3 worldPosition,
                            IntVector2 sizeOffset) {
    return area.GridToWorld(area.WorldToGrid(worldPosition, sizeOffset), sizeOffset);
}
} // namespace PlacementAreaExtensions

} // namespace TowerDefense::Towers::Placement
