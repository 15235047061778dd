#pragma once
// The handlers that perform one action each when their receiver gets their command.

#include "adventure/commands/GameCommands.h"
#include "adventure/world/TimelineDirector.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Events.h"

#include <memory>
#include <string>
#include <vector>

namespace Adventure {
class PlayerController;
}

namespace Adventure::GameCommands {

/// Counts commands. Below the target it performs and sends its increment pair and can count
/// again; at the target (and above) it performs and sends its target pair.
class GameplayCounter : public GameCommandHandler {
public:
    int currentCount = 0;
    int targetCount = 3;
    Engine::Ref<SendGameCommand> onIncrementSendCommand;
    Engine::Ref<GameCommandHandler> onIncrementPerformAction;
    Engine::Ref<SendGameCommand> onTargetReachedSendCommand;
    Engine::Ref<GameCommandHandler> onTargetReachedPerformAction;

    void PerformInteraction() override;
};

class ParticleSystemEmit : public GameCommandHandler {
public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
    int count = 10;

    void PerformInteraction() override;
};

class PlaySound : public GameCommandHandler {
public:
    std::vector<Engine::Ref<Engine::AudioSource>> audioSources;

    void PerformInteraction() override;
};

class SetSceneObjectActive : public GameCommandHandler {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> targets;
    bool isEnabled = true;

    void PerformInteraction() override;
};

class ToggleSceneObjectActive : public GameCommandHandler {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> targets;

    void PerformInteraction() override;
};

/// Steps through its materials; the first switch shows the second one. An empty list warns
/// and does nothing.
class SwitchMaterial : public GameCommandHandler {
public:
    Engine::Ref<Engine::MeshRenderer> target;
    std::vector<std::shared_ptr<Engine::Material>> materials;
    int count = 0;

    void PerformInteraction() override;
};

class TriggerHostEvent : public GameCommandHandler {
public:
    Engine::BoundEvent<> hostEvent;

    void PerformInteraction() override { hostEvent.Invoke(); }
};

/// Starts the heroine's respawn routine.
class RespawnPlayer : public GameCommandHandler {
public:
    Engine::Ref<PlayerController> player;

    void PerformInteraction() override;
};

/// Raises OnDirectorPlay, plays the director, and raises OnDirectorFinish when the director's
/// duration has passed. Without a director it warns and does nothing.
class StartTimelineDirector : public GameCommandHandler {
public:
    Engine::Ref<TimelineDirector> director;
    Engine::BoundEvent<> OnDirectorPlay, OnDirectorFinish;

    void PerformInteraction() override;
};

class SetAnimatorTrigger : public GameCommandHandler {
public:
    Engine::Ref<Engine::Animator> animator;
    std::string triggerName;

    void PerformInteraction() override;
};

} // namespace Adventure::GameCommands
