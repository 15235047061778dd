#pragma once
// A directional light: it shines along its transform's +Z with a colour and an intensity.
// The backend lights the scene with the render system's mainLight() plus the ambient colour of
// RenderSettings.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class LightType { Directional };

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;

    /// The way the light travels (the transform's forward).
    Vector3 direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    size_t m_renderSlot = size_t(-1); // in the render system's list
};

} // namespace Engine
