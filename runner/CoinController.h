#pragma once
// A coin lying on the road: it spins 2° a frame about its own up axis and bobs 0.1 up and
// down once a second until GoUp(), which flies it 10 units up in half a second and then parks
// it, inactive, under the coin manager.

#include "engine/scene/Component.h"

namespace Runner {

class CoinController : public Engine::Component {
public:
    static constexpr float k_SpinDegrees = 2;
    static constexpr float k_BobHeight = 0.1f;
    static constexpr float k_BobHalf = 0.5f;
    static constexpr float k_FlyHeight = 10;

    void GoUp();

protected:
    void Start() override;

private:
    Engine::Routine Spin();
    Engine::Routine Bob();
    Engine::Routine FlyUp();
    void SetHeight(float y);

    bool m_stop = false;
};

} // namespace Runner
