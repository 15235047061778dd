#pragma once
// Moves its object round a circle, every frame: turns it about its own position around `axis`
// by dt × speed × 360 degrees, then moves it `radius` along its own right direction. The circle
// it draws grows with the frame rate (one radius a frame), as the decorations were tuned.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class CircularMotion : public Engine::Component {
public:
    float radius = 1;
    float speed = 1; // turns per second
    Engine::Vector3 axis{0, 1, 0};

protected:
    void Update() override;
};
