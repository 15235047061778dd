#pragma once
// A place that sends one object (the heroine) to another zone, a non-gameplay scene or another
// point of the same scene: when she enters its trigger, or when something calls Transition().
// It can require items in an inventory.

#include "adventure/world/Inventory.h"
#include "adventure/world/SceneTransitionDestination.h"

namespace Adventure {

class TransitionPoint : public Engine::Component {
public:
    enum class TransitionType { DifferentZone = 0, DifferentNonGameplayScene = 1, SameScene = 2 };
    enum class TransitionWhen { ExternalCall = 0, OnZoneEnter = 1 };

    Engine::Ref<Engine::SceneObject> transitioningSceneObject;
    TransitionType transitionType = TransitionType::DifferentZone;
    std::string newSceneName;
    DestinationTag transitionDestinationTag = DestinationTag::A;
    Engine::Ref<TransitionPoint> destinationTransform;
    TransitionWhen transitionWhen = TransitionWhen::ExternalCall;
    bool requiresInventoryCheck = false;
    Engine::Ref<InventoryController> inventoryController;
    InventoryChecker inventoryCheck;

    /// The external trigger.
    void Transition();
    bool transitioningSceneObjectPresent() const { return m_TransitioningSceneObjectPresent; }

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void TransitionInternal();

    bool m_TransitioningSceneObjectPresent = false;
};

} // namespace Adventure
