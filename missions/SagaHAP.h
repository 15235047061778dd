#pragma once
// Interaction with the targetables in reach: when the touch-controls button `interactButton`
// went down this frame, each usable one is interacted with — or, while the player holds
// something (the inventory's in-use index is not -1), sent "Use" with parameter "Wand".
// The walk goes over a snapshot, skipping any target destroyed or deactivated meanwhile.

#include "engine/scene/Component.h"
#include "missions/TargetsInReach.h"

#include <string>

class SagaHAP : public Engine::Component {
public:
    std::string interactButton = "Fire2";

    void Interact();
    const TargetsInReach& targets() const { return m_targets; }

protected:
    void LateUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override { m_targets.Enter(other); }
    void OnTriggerExit(Engine::Collider& other) override { m_targets.Exit(other); }

private:
    TargetsInReach m_targets;
};
