/*
 * Turns physics callbacks and button presses into events, letting through only objects whose layer
 * bit is set in the component's mask. The plain trigger and collision components just raise
 * events. The zone also runs inventory checks, and the button version replaces the zone's enter
 * and exit handling with a flag that Update reads.
 */
#include "adventure/commands/Interactions.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace Adventure {

namespace {
// Layer 3 tests the bit with value 8; a mask of 0 lets nothing through. The layer must be 0 to 31,
// since a wider shift is undefined.
bool OnLayers(uint32_t layers, const Engine::SceneObject& o) {
    return (layers & (1u << o.layer)) != 0;
}
} // namespace

void InteractionTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (OnLayers(layers, other.sceneObject()))
        OnEnter.Invoke();
}

void InteractionTrigger::OnTriggerExit(Engine::Collider& other) {
    if (OnLayers(layers, other.sceneObject()))
        OnExit.Invoke();
}

void InteractionCollision::OnCollisionEnter(const Engine::Collision& collision) {
    if (OnLayers(layers, collision.sceneObject()))
        OnContact.Invoke();
}

void InteractOnZone::OnCreate() {
    if (!collider)
        collider = GetComponent<Engine::Collider>();
}

void InteractOnZone::OnTriggerEnter(Engine::Collider& other) {
    if (!OnLayer(other))
        return;
    // Listeners run before the checks, so the inventory is tested as they leave it.
    OnEnter.Invoke();
    InventoryController* inventory =
        other.sceneObject().GetComponentInChildren<InventoryController>();
    for (InventoryChecker& check : inventoryChecks)
        check.CheckInventory(inventory);
}

void InteractOnZone::OnTriggerExit(Engine::Collider& other) {
    if (OnLayer(other))
        OnExit.Invoke();
}

void InteractOnButton::OnTriggerEnter(Engine::Collider& other) {
    if (OnLayer(other))
        canExecuteButtons = true;
}

void InteractOnButton::OnTriggerExit(Engine::Collider& other) {
    if (OnLayer(other))
        canExecuteButtons = false;
}

void InteractOnButton::Update() {
    if (canExecuteButtons && Engine::Input::GetButtonDown(buttonName))
        OnButtonPress.Invoke();
}

} // namespace Adventure
