#pragma once
// Feeds the road's bend offsets to a road part's material every frame, as the vector property
// "_OffSetV" = (posX, posY, 0, 0) that the tunnel's look bends by.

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

protected:
    void Start() override;
    void Update() override;
};

} // namespace Runner
