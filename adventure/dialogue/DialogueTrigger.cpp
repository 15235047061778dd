/*
 * Starts conversations from a zone, from a component that fires such a zone, or at scene start.
 * The zone searches the scene for a manager when it is needed, and its enter and exit callbacks
 * ignore objects not tagged Player.
 */
#include "adventure/dialogue/DialogueTrigger.h"

#include "engine/platform/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"

void DialogueTrigger::TriggerDialogue() {
    DialogueManager* manager = Engine::FindObjectOfType<DialogueManager>();
    if (!manager) {
        Engine::Log::Warning("[ADVENTURE] No DialogueManager in the scene for " +
                             sceneObject().name);
        return;
    }
    manager->StartDialogue(dialogue);
}

void DialogueTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player"))
        return;
    TriggerDialogue();
    TriggerEnter.Invoke();
}

void DialogueTrigger::OnTriggerExit(Engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player"))
        return;
    Engine::Destroy(sceneObject());
    TriggerExit.Invoke();
}

void startDialogue::Start() {
    if (DialogueTrigger* trigger = dialogueTrigger.get())
        trigger->TriggerDialogue();
}

// Relies on the instance a manager sets in its OnCreate, and does nothing, without a warning, when
// there is none.
void StartSceneDialogue::TriggerDialogue() {
    if (DialogueManager* manager = DialogueManager::instance())
        manager->StartDialogue(dialogue);
}
