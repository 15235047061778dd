/*
 * Turns trigger entries into calls on the PlayerController: SetCheckpoint stores the place
 * RespawnRoutine later moves her to, and Die starts her death.
 */
#include "adventure/player/Checkpoint.h"

#include "adventure/player/PlayerController.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace Adventure {

void Checkpoint::OnCreate() {
    const int layer = Engine::LayerMask::NameToLayer("Checkpoint");
    if (layer >= 0)
        sceneObject().layer = layer;
}

void Checkpoint::OnTriggerEnter(Engine::Collider& other) {
    if (PlayerController* heroine = other.GetComponent<PlayerController>())
        heroine->SetCheckpoint(this);
}

void DeathVolume::OnTriggerEnter(Engine::Collider& other) {
    if (PlayerController* heroine = other.GetComponent<PlayerController>())
        heroine->Die(DamageMessage{});
    // The sound answers to whatever collider enters, not just hers; one already playing is moved
    // there without being restarted.
    if (Engine::AudioSource* source = audio.get()) {
        source->transform().SetPosition(other.transform().position());
        if (!source->isPlaying())
            source->Play();
    }
}

} // namespace Adventure
