#pragma once
// Trigger volumes of the heroine's world: a checkpoint becomes her respawn point when she
// walks into it; a death volume (a pit, deep water) kills her outright.

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Adventure {

class Checkpoint : public Engine::Component {
protected:
    /// Moves its object to the "Checkpoint" layer.
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

/// Marks the object under which a scene keeps its checkpoints.
class CheckpointGroup : public Engine::Component {};

class DeathVolume : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> audio;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Adventure
