/*
 * Starts a coroutine for each object on an accepted layer that enters the trigger, so several
 * travellers can be under way at once, each with its own delay.
 */
#include "adventure/world/Teleporter.h"

#include "engine/scene/SceneObject.h"

#include <vector>

namespace Adventure {

void Teleporter::OnCreate() {
    if (!collider)
        collider = GetComponent<Engine::Collider>();
}

void Teleporter::OnTriggerEnter(Engine::Collider& other) {
    // The mask holds one bit per layer: layer 3 is tested as 1u << 3, which is 8, and a mask of 0
    // accepts nothing.
    if (layers & (1u << other.sceneObject().layer))
        StartRoutine(Teleport(other.sceneObject()));
}

Engine::Routine Teleporter::Teleport(Engine::Ref<Engine::SceneObject> traveller) {
    if (!destinationTransform || !traveller)
        co_return;
    std::vector<OnTeleportEvent*> listeners;
    traveller->GetComponentsInChildren(listeners, true);
    for (OnTeleportEvent* listener : listeners)
        listener->OnTeleport(*this);
    if (Engine::SceneObject* effect = enterEffect.get())
        effect->SetActive(true);
    co_await Engine::WaitForSeconds{delayTime};
    if (Engine::SceneObject* effect = exitEffect.get())
        effect->SetActive(true);
    // Both ends are checked again, since either may have gone during the wait.
    Engine::SceneObject* destination = destinationTransform.get();
    if (destination && traveller)
        traveller->transform().SetPositionAndRotation(destination->transform().position(),
                                                      destination->transform().rotation());
}

} // namespace Adventure
