#pragma once
// Scene-wide look: ambient light, fog and the sky's gradient. Each world has one set, held by
// its render system; it returns to these defaults when a scene is unloaded, so every scene
// builder sets the look it wants.

#include "engine/math/Color.h"

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    /// Linear fog only.
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color skyboxTopColor{0.36f, 0.55f, 0.85f, 1.0f};
    Color skyboxBottomColor{0.82f, 0.87f, 0.93f, 1.0f};

    /// The current world's settings.
    static RenderSettings& current();
};

} // namespace Engine
