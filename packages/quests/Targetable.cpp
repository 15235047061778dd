/*
 * Turns the player's action on a pickup or breakable into a quest message to everyone, sent once
 * before the object is deactivated.
 */
#include "packages/quests/Targetable.h"

#include "engine/scene/SceneObject.h"
#include "packages/quests/MessageSystem.h"

namespace Quests {

void CoinPickup::Interact() {
    // A collected pickup is inactive, so interacting again pays nothing.
    if (!sceneObject().activeInHierarchy())
        return;
    MessageSystem::SendMessage(this, nullptr, "Get", "Coin", amount);
    sceneObject().SetActive(false);
}

void BreakableTarget::Attack() {
    if (hitPoints <= 0)
        return;
    if (--hitPoints > 0)
        return;
    MessageSystem::SendMessage(this, nullptr, "Break", targetId);
    sceneObject().SetActive(false);
}

} // namespace Quests
