#pragma once
// A component that counts the hooks it receives, for tests of objects switched on and off.

#include "engine/scene/Component.h"

namespace CoreTesting {

struct HookCounter : Engine::Component {
    int creates = 0, enables = 0, starts = 0, disables = 0, destroys = 0;

protected:
    void OnCreate() override { ++creates; }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { ++destroys; }
};

} // namespace CoreTesting
