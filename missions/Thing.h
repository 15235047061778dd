#pragma once
// A checkpoint: a member of its checkpoint set while the component is enabled on an active
// object. It counts as taken once it leaves the set (disabled, deactivated or destroyed).

#include "core/RuntimeSet.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Thing;

/// The checkpoints present in a scene (a shared data asset).
class ThingRuntimeSet : public RuntimeSet<Engine::Ref<Thing>> {};

class Thing : public Engine::Component {
public:
    // Scene data.
    ThingRuntimeSet* RuntimeSet = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
