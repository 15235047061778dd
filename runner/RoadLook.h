#pragma once
// A look on a road part, or on the item a part carries, that follows the road's bend (the
// tunnel's shader, which the content draws). While enabled it is listed with the road part
// above it, so whoever draws the bend visits only the looks of the parts in view
// (RoadManager::ForEachPartInView) instead of every look of the road each frame.
//
// Contract: a look that is not below a PartOfRoadManager is listed nowhere and never bent.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Runner {

class PartOfRoadManager;
class RoadManager;

class RoadLook : public Engine::Component {
public:
    /// Follows the road's bend offsets as seen from a camera at `camera` (world position).
    virtual void Bend(const RoadManager& road, Engine::Vector3 camera) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<PartOfRoadManager> m_part;
};

} // namespace Runner
