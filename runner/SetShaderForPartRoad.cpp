#include "runner/SetShaderForPartRoad.h"

#include "runner/RoadManager.h"

namespace Runner {

void SetShaderForPartRoad::Start() {
    meshRenderer = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>());
    OffShaderX = -20;
}

void SetShaderForPartRoad::Update() {
    if (RoadManager* road = RoadManager::Instance()) {
        OffShaderX = road->posX;
        OffShaderY = road->posY;
    }
    vector = {OffShaderX, OffShaderY, 0, 0};
    if (Engine::MeshRenderer* renderer = meshRenderer.get())
        renderer->material()->SetVector(k_OffsetProperty, vector);
}

} // namespace Runner
