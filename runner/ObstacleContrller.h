#pragma once
// An obstacle of the road: on its first frame it may take a random orientation, a random size
// and a spin, and it may move to the tunnel's vertical centre line 0.05 s later.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Runner {

class ObstacleContrller : public Engine::Component {
public:
    static constexpr float k_CenterDelay = 0.05f;

    // Scene data.
    bool isCenter = false;
    float scaleFrequency = 0;
    Engine::Vector3 minScale = Engine::Vector3::one();
    Engine::Vector3 maxScale{2, 2, 2};
    bool randomRotationAtStart = false;
    Engine::Vector3 minRotation;
    Engine::Vector3 maxRotation;
    float rotationFrequency = 0;
    /// Spin axis weights, degrees per second per unit of speed.
    Engine::Vector3 dirRotation;
    float minSpeedRotation = 3;
    float maxSpeedRotaion = 6;

    float currentSpeedRotation = 0;
    bool isRotate = false;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine MoveToCenter();
};

} // namespace Runner
