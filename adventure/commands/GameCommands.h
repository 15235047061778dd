#pragma once
// Game commands: a sender sends a command type to a receiver; the receiver calls every handler
// registered on it for that type; each handler performs one action. Scenes wire them together
// (a switch opens a door, plates start a platform).
//
// Contracts: a sender keeps at least `coolDown` seconds between sends and a one-shot sends once;
// a sender without a target warns and sends nothing (its one shot is not spent). A receiver
// calls the handlers of a type from a snapshot of the list (a handler registering during the
// call is called from the next command on) and skips destroyed ones; removing a handler that
// was never registered warns and does nothing. A handler accepts a command unless it is a
// spent one-shot or within its cool-down, and performs after `startDelay` scaled seconds.
// Times are the scaled time since start; senders and handlers start with no cool-down running.

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <limits>
#include <map>
#include <vector>

namespace Adventure::GameCommands {

enum class GameCommandType {
    None = 0,
    Activate = 1,
    Deactivate = 2,
    Open = 3,
    Close = 4,
    Spawn = 5,
    Destroy = 6,
    Start = 7,
    Stop = 8
};

class GameCommandHandler;

class GameCommandReceiver : public Engine::Component {
public:
    void Receive(GameCommandType type);
    void Register(GameCommandType type, GameCommandHandler& handler);
    void Remove(GameCommandType type, GameCommandHandler& handler);

    size_t handlerCount(GameCommandType type) const;

private:
    std::map<GameCommandType, std::vector<Engine::Ref<GameCommandHandler>>> m_Handlers;
};

class SendGameCommand : public Engine::Component {
public:
    GameCommandType interactionType = GameCommandType::None;
    Engine::Ref<GameCommandReceiver> interactiveObject;
    bool oneShot = false;
    float coolDown = 1;
    Engine::Ref<Engine::AudioSource> onSendAudio;
    float audioDelay = 0;
    float lastSendTime = -std::numeric_limits<float>::infinity();
    bool isTriggered = false;

    void Send();
};

/// The base of the senders driven by physics; they test the other object's layer.
class TriggerCommand : public SendGameCommand {
public:
    uint32_t layers = 0;

protected:
    bool OnLayer(const Engine::Collider& other) const {
        return (layers & (1u << other.sceneObject().layer)) != 0;
    }
};

class SendOnZoneEnter : public TriggerCommand {
protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};
class SendOnZoneExit : public TriggerCommand {
protected:
    void OnTriggerExit(Engine::Collider& other) override;
};
/// Every physics step while something stays in the trigger (at most once per cool-down).
class SendOnZoneStay : public TriggerCommand {
protected:
    void OnTriggerStay(Engine::Collider& other) override;
};
class SendOnContactEnter : public TriggerCommand {
protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};
class SendOnContactExit : public TriggerCommand {
protected:
    void OnCollisionExit(const Engine::Collision& collision) override;
};
class SendOnContactStay : public TriggerCommand {
protected:
    void OnCollisionStay(const Engine::Collision& collision) override;
};

/// Sends when the renderer on its object (or under it) comes into the main camera's view
/// (`SendWhenVisible`) or leaves it (`SendWhenInvisible`); no layer test. Checked every frame.
class VisibilitySender : public SendGameCommand {
protected:
    explicit VisibilitySender(bool sendWhenVisible) : m_SendWhenVisible(sendWhenVisible) {}
    void Update() override;

private:
    bool m_SendWhenVisible;
    bool m_Visible = false;
};
class SendWhenVisible : public VisibilitySender {
public:
    SendWhenVisible() : VisibilitySender(true) {}
};
class SendWhenInvisible : public VisibilitySender {
public:
    SendWhenInvisible() : VisibilitySender(false) {}
};

class GameCommandHandler : public Engine::Component {
public:
    GameCommandType interactionType = GameCommandType::None;
    bool isOneShot = false;
    float coolDown = 0;
    float startDelay = 0;
    bool isTriggered = false;
    float startTime = -std::numeric_limits<float>::infinity();

    /// The action.
    virtual void PerformInteraction() = 0;
    /// Accepts a command.
    virtual void OnInteraction();

protected:
    /// Registers with the receiver on its own object (warns when there is none).
    void OnCreate() override;
};

} // namespace Adventure::GameCommands
