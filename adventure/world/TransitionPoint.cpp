/*
 * Tracks whether the chosen object is present and sends it on, either as it enters the trigger or
 * when Transition() is called. Both ways meet in TransitionInternal(), which checks the inventory
 * and then hands over to SceneObjectTeleporter or SceneController.
 */
#include "adventure/world/TransitionPoint.h"

#include "adventure/ScreenFader.h"
#include "adventure/world/SceneController.h"
#include "adventure/world/SceneObjectTeleporter.h"

namespace Adventure {

void TransitionPoint::Start() {
    // An externally called point counts the object as present from the start, so Transition()
    // works before any trigger entry; a trigger exit still clears it.
    if (transitionWhen == TransitionWhen::ExternalCall)
        m_TransitioningSceneObjectPresent = true;
}

void TransitionPoint::OnTriggerEnter(Engine::Collider& other) {
    if (&other.sceneObject() != transitioningSceneObject.get())
        return;
    // Recorded before the guard below, so an entry during a fade still counts as presence although
    // it starts nothing.
    m_TransitioningSceneObjectPresent = true;
    if (ScreenFader::IsFading() || SceneController::Transitioning())
        return;
    if (transitionWhen == TransitionWhen::OnZoneEnter)
        TransitionInternal();
}

void TransitionPoint::OnTriggerExit(Engine::Collider& other) {
    if (&other.sceneObject() == transitioningSceneObject.get())
        m_TransitioningSceneObjectPresent = false;
}

void TransitionPoint::Transition() {
    if (m_TransitioningSceneObjectPresent && transitionWhen == TransitionWhen::ExternalCall)
        TransitionInternal();
}

void TransitionPoint::TransitionInternal() {
    if (requiresInventoryCheck && !inventoryCheck.CheckInventory(inventoryController.get()))
        return;
    if (transitionType == TransitionType::SameScene) {
        Engine::SceneObject* traveller = transitioningSceneObject.get();
        TransitionPoint* arrival = destinationTransform.get();
        if (traveller && arrival)
            SceneObjectTeleporter::Teleport(*traveller, arrival->transform());
        return;
    }
    SceneController::TransitionToScene(*this);
}

} // namespace Adventure
