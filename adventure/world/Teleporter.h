#pragma once
// A teleport pad: an object on `layers` entering its trigger is told (every OnTeleportEvent
// under it), shows the enter effect, waits `delayTime` scaled seconds, shows the exit effect and
// arrives at the destination's position and rotation. Effects are only ever switched on.

#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"

namespace Adventure {

class Teleporter;

/// Told when the object it sits under is teleported.
class OnTeleportEvent : public Engine::Component {
public:
    virtual void OnTeleport(Teleporter&) {}
};

class Teleporter : public Engine::Component {
public:
    Engine::Ref<Engine::Collider> collider;
    uint32_t layers = 0;
    Engine::Ref<Engine::SceneObject> enterEffect, exitEffect;
    Engine::Ref<Engine::SceneObject> destinationTransform; ///< where the traveller arrives
    float delayTime = 0;

protected:
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Routine Teleport(Engine::Ref<Engine::SceneObject> traveller);
};

} // namespace Adventure
