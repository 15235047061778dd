/*
 * Carries commands from senders through a receiver to the handlers that act on them. The trigger,
 * contact and visibility senders all end in Send, which applies the one-shot and cool-down limits
 * and calls Receive directly. Handlers, registered in their OnCreate, apply limits of their own in
 * OnInteraction and may put off PerformInteraction.
 */
#include "adventure/commands/GameCommands.h"

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Adventure::GameCommands {

void GameCommandReceiver::Receive(GameCommandType type) {
    auto it = m_Handlers.find(type);
    if (it == m_Handlers.end())
        return;
    // Copied because a handler may register or remove others while it runs, which could invalidate
    // iterators into the stored list. One removed during the call is still called this time.
    const std::vector<Engine::Ref<GameCommandHandler>> snapshot = it->second;
    for (const auto& ref : snapshot)
        if (GameCommandHandler* handler = ref.get())
            handler->OnInteraction();
}

void GameCommandReceiver::Register(GameCommandType type, GameCommandHandler& handler) {
    // Duplicates are kept: a handler registered twice is called twice per command, and each Remove
    // takes out one entry.
    m_Handlers[type].emplace_back(handler);
}

void GameCommandReceiver::Remove(GameCommandType type, GameCommandHandler& handler) {
    if (auto it = m_Handlers.find(type); it != m_Handlers.end()) {
        if (auto found = std::find(it->second.begin(), it->second.end(), &handler);
            found != it->second.end()) {
            it->second.erase(found);
            return;
        }
    }
    Engine::Log::Warning("[ADVENTURE] " + handler.ToString() + " is not registered with " +
                         ToString() + "; nothing removed");
}

size_t GameCommandReceiver::handlerCount(GameCommandType type) const {
    auto it = m_Handlers.find(type);
    return it == m_Handlers.end() ? 0 : it->second.size();
}

void SendGameCommand::Send() {
    if (oneShot && isTriggered)
        return;
    const float now = Engine::Time::time();
    if (now - lastSendTime < coolDown)
        return;
    GameCommandReceiver* target = interactiveObject.get();
    if (!target) {
        Engine::Log::Warning("[ADVENTURE] " + ToString() + " has no receiver to send to");
        return;
    }
    // Both fields are set before Receive, so a handler that leads back to this sender meets the
    // updated one-shot and cool-down state.
    isTriggered = true;
    lastSendTime = now;
    target->Receive(interactionType);
    if (onSendAudio)
        Invoke(
            [audio = onSendAudio] {
                if (Engine::AudioSource* a = audio.get())
                    a->Play();
            },
            audioDelay);
}

void SendOnZoneEnter::OnTriggerEnter(Engine::Collider& other) {
    if (OnLayer(other))
        Send();
}
void SendOnZoneExit::OnTriggerExit(Engine::Collider& other) {
    if (OnLayer(other))
        Send();
}
void SendOnZoneStay::OnTriggerStay(Engine::Collider& other) {
    if (OnLayer(other))
        Send();
}
void SendOnContactEnter::OnCollisionEnter(const Engine::Collision& collision) {
    if (OnLayer(*collision.collider))
        Send();
}
void SendOnContactExit::OnCollisionExit(const Engine::Collision& collision) {
    if (OnLayer(*collision.collider))
        Send();
}
void SendOnContactStay::OnCollisionStay(const Engine::Collision& collision) {
    if (OnLayer(*collision.collider))
        Send();
}

void VisibilitySender::Update() {
    const Engine::Renderer* renderer = GetComponentInChildren<Engine::Renderer>();
    const bool visible = renderer && renderer->isVisible();
    // Only a change sends. m_Visible starts false, so an object in view at the first update counts
    // as coming into view, while SendWhenInvisible needs it seen first. A change refused by Send
    // is not tried again.
    if (visible != m_Visible && visible == m_SendWhenVisible)
        Send();
    m_Visible = visible;
}

void GameCommandHandler::OnCreate() {
    if (GameCommandReceiver* receiver = GetComponent<GameCommandReceiver>())
        receiver->Register(interactionType, *this);
    else
        Engine::Log::Warning("[ADVENTURE] " + ToString() +
                             " has no GameCommandReceiver on its object and never performs");
}

void GameCommandHandler::OnInteraction() {
    if (isOneShot && isTriggered)
        return;
    isTriggered = true;
    const float now = Engine::Time::time();
    if (coolDown > 0) {
        if (!(now > startTime + coolDown))
            return;
        // The cool-down counts from the delayed start: with a delay of 1 and a cool-down of 2, a
        // command taken at 10 sets 11, and the next is taken only after 13.
        startTime = now + startDelay;
    }
    if (startDelay > 0)
        Invoke([this] { PerformInteraction(); }, startDelay); // not called once it is gone
    else
        PerformInteraction();
}

} // namespace Adventure::GameCommands
