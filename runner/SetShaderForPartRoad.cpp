/*
 * Start picks who will feed this material, the part above it or the road's loose list, and Feed
 * then writes the offsets to the renderer.
 */
#include "runner/SetShaderForPartRoad.h"

#include "runner/PartOfRoadManager.h"
#include "runner/RoadManager.h"

namespace Runner {

void SetShaderForPartRoad::Start() {
    meshRenderer = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>());
    // This value reaches the material only without a road; otherwise the Feed below replaces it
    // with the road's posX.
    OffShaderX = -20;
    RoadManager* road = RoadManager::Instance();
    // A part above wins over the loose list, so a shader joins only one of them.
    if (PartOfRoadManager* part = GetComponentInParent<PartOfRoadManager>())
        part->AddShader(*this);
    else if (road)
        road->AddLooseShader(*this);
    // The first frame's feed, wherever the part lies: the renderer takes its own material now.
    if (road)
        Feed(road->posX, road->posY);
    else
        Feed(OffShaderX, OffShaderY);
}

void SetShaderForPartRoad::Feed(float posX, float posY) {
    OffShaderX = posX;
    OffShaderY = posY;
    vector = {OffShaderX, OffShaderY, 0, 0};
    if (Engine::MeshRenderer* renderer = meshRenderer.get())
        renderer->material()->SetVector(k_OffsetProperty, vector);
}

} // namespace Runner
