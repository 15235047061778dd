/*
 * Polls the interact button in LateUpdate and passes a press on to the targets that the trigger
 * callbacks have collected; Interact can also be called directly.
 */
#include "missions/SagaHAP.h"

#include "engine/scene/Find.h"
#include "packages/quests/MessageSystem.h"
#include "packages/touchcontrols/TouchControls.h"

void SagaHAP::LateUpdate() {
    if (TouchControls::ButtonWentDown(interactButton))
        Interact();
}

void SagaHAP::Interact() {
    m_targets.Clean();
    const auto* inventory = Engine::FindObjectOfType<Quests::QuestInventory>();
    // A scene without an inventory counts as empty hands, so the targets get a plain Interact().
    const bool holding = inventory && inventory->inUseIndex != -1;
    for (const auto& ref : m_targets.Snapshot()) {
        if (!TargetsInReach::Usable(ref))
            continue;
        if (holding)
            Quests::MessageSystem::SendMessage(this, &ref->sceneObject(), "Use", "Wand");
        else
            ref->Interact();
    }
}
