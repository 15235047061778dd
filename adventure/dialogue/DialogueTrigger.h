#pragma once
// Ways to start a dialogue: a zone the player walks into (played once per scene load, since the
// zone removes itself when the player leaves it), a component that fires such a zone on its
// first frame, and a dialogue that starts with the scene.

#include "adventure/dialogue/DialogueManager.h"
#include "engine/physics/Collider.h"

class DialogueTrigger : public Engine::Component {
public:
    Dialogue dialogue;
    Engine::BoundEvent<> TriggerEnter, TriggerExit;

    /// Starts the dialogue on the scene's manager; warns and skips when there is none.
    void TriggerDialogue();

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

// The lower-case name is the kit's own.
class startDialogue : public Engine::Component {
public:
    Engine::Ref<DialogueTrigger> dialogueTrigger;

protected:
    void Start() override;
};

class StartSceneDialogue : public Engine::Component {
public:
    Dialogue dialogue;

    void TriggerDialogue();

protected:
    void Start() override { TriggerDialogue(); }
};
