#pragma once
// Zones and contacts that raise events when an object on `layers` meets them.

#include "adventure/world/Inventory.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Events.h"

#include <string>
#include <vector>

namespace Adventure {

class InteractionTrigger : public Engine::Component {
public:
    uint32_t layers = 0;
    Engine::BoundEvent<> OnEnter, OnExit;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

class InteractionCollision : public Engine::Component {
public:
    uint32_t layers = 0;
    Engine::BoundEvent<> OnContact;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

using InteractOnContact = InteractionCollision;

/// Entering raises OnEnter, then tests each inventory checker against the inventory of the
/// entering object (or its children); an object without one fails every check silently.
class InteractOnZone : public Engine::Component {
public:
    uint32_t layers = 0;
    Engine::BoundEvent<> OnEnter, OnExit;
    Engine::Ref<Engine::Collider> collider;
    std::vector<InventoryChecker> inventoryChecks;

protected:
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    bool OnLayer(const Engine::Collider& other) const {
        return (layers & (1u << other.sceneObject().layer)) != 0;
    }
};

/// While an object on `layers` is inside, each press of the button `buttonName` raises
/// OnButtonPress (no OnEnter, no inventory checks).
class InteractOnButton : public InteractOnZone {
public:
    std::string buttonName = "X";
    Engine::BoundEvent<> OnButtonPress;
    bool canExecuteButtons = false;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void Update() override;
};

} // namespace Adventure
