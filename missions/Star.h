#pragma once
// A collectable star: a member of its star set while the component is enabled on an active
// object; collected once it leaves the set.

#include "core/RuntimeSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Star;

/// The stars not yet collected in a scene (a shared data asset).
class StarsRuntimeSet : public RuntimeSet<Engine::Ref<Star>> {};

class Star : public Engine::Component {
public:
    // Scene data.
    StarsRuntimeSet* RuntimeSet = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
