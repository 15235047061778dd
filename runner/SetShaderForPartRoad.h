#pragma once
// Feeds the road's bend offsets to a road part's material, as the vector property "_OffSetV"
// = (posX, posY, 0, 0) that the tunnel's look bends by.
//
// Contract: on its first frame it takes its object's mesh renderer, sets OffShaderX to -20,
// and joins the feeds of the road part above it (or, off the road, the road manager's own
// list), taking the road's offsets at once. From then on the road manager feeds it each frame
// while its part is in the main camera's view (RoadManager::ForEachPartInView), and every
// frame when it is off the road; a part coming into view is fed before it is drawn. So the
// value of a part far beyond the camera's far plane lags until that part comes close.

#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace Runner {

class SetShaderForPartRoad : public Engine::Component {
public:
    static constexpr std::string_view k_OffsetProperty = "_OffSetV";

    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    float OffShaderX = 0;
    float OffShaderY = 0;
    Engine::Vector4 vector;

    /// Copies the offsets and sets "_OffSetV" on the renderer's own material (if it lives).
    void Feed(float posX, float posY);

protected:
    void Start() override;
};

} // namespace Runner
