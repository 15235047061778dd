/*
 * Queues named messages and hands them to matching listeners on a later frame. Send stamps each
 * message with the next frame number; FrameAnimate takes out those that are due, and Deliver
 * matches each one against the listeners registered at that moment. Handlers run while only local
 * lists are being walked, so they may send messages and add or remove listeners.
 */
#include "packages/quests/MessageSystem.h"

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Quests {

namespace {
// The wildcard works one way: a listener for "Coin" does not get a message sent with an empty
// parameter.
bool Matches(const std::string& listened, const std::string& sent) {
    return listened.empty() || listened == sent;
}
} // namespace

bool MessageSystem::IsListening(const Listener& l) {
    Engine::Component* c = l.component.get();
    return c && !c->isPendingDestroy();
}

MessageSystem& MessageSystem::instance() {
    return Engine::World::current().GetSystem<MessageSystem>();
}

void MessageSystem::Send(Engine::Component* sender, Engine::SceneObject* target,
                         std::string message, std::string parameter,
                         std::vector<MessageValue> values) {
    if (message.empty()) {
        Engine::Log::Warning("[QUESTS] A message without a name was not sent");
        return;
    }
    MessageArgs args{Engine::Ref<Engine::Component>(sender),
                     Engine::Ref<Engine::SceneObject>(target), std::move(message),
                     std::move(parameter), std::move(values)};
    // A message sent in frame 10 is ready from frame 11, even if frame 10's animation phase is
    // still to come.
    instance().m_pending.push_back({Engine::Time::frameCount() + 1, std::move(args)});
}

void MessageSystem::AddListener(Engine::Component& listener, const std::string& message,
                                const std::string& parameter, MessageHandler handler) {
    if (message.empty() || !handler) {
        Engine::Log::Warning("[QUESTS] A listener needs a message name and a handler");
        return;
    }
    auto& listeners = instance().m_listeners;
    for (Listener& l : listeners)
        if (l.component.get() == &listener && l.message == message && l.parameter == parameter) {
            // Replacing the handler in place keeps the listener's position in the list, and with
            // it its turn during delivery.
            l.handler = std::move(handler);
            return;
        }
    listeners.push_back(
        {Engine::Ref<Engine::Component>(listener), message, parameter, std::move(handler)});
}

void MessageSystem::RemoveListener(const Engine::Component& listener, const std::string& message,
                                   const std::string& parameter) {
    std::erase_if(instance().m_listeners, [&](const Listener& l) {
        return l.component.get() == &listener && l.message == message && l.parameter == parameter;
    });
}

void MessageSystem::RemoveListener(const Engine::Component& listener) {
    std::erase_if(instance().m_listeners,
                  [&](const Listener& l) { return l.component.get() == &listener; });
}

// Entries of destroyed components stay in the list until the next FrameAnimate, so they are left
// out of the count here.
int MessageSystem::listenerCount() {
    auto& listeners = instance().m_listeners;
    return int(std::count_if(listeners.begin(), listeners.end(),
                             [](const Listener& l) { return bool(l.component); }));
}

int MessageSystem::pendingCount() {
    return int(instance().m_pending.size());
}

void MessageSystem::FrameAnimate(float) {
    std::erase_if(m_listeners, [](const Listener& l) { return !l.component; });
    if (m_pending.empty())
        return;
    // Messages sent by the handlers below wait for a later frame.
    const uint64_t frame = Engine::Time::frameCount();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : m_pending)
        (p.readyFrame <= frame ? due : later).push_back(std::move(p));
    // The queue has to be settled before the first handler runs: Send appends to m_pending, and
    // assigning it after the deliveries would throw those new messages away.
    m_pending = std::move(later);
    for (const Pending& p : due)
        Deliver(p.args);
}

void MessageSystem::Deliver(const MessageArgs& args) {
    // A target that was destroyed before delivery has no one left to hear the message.
    if (args.target.wasSet() && !args.target)
        return;
    // Copies rather than pointers, since a handler that adds or removes listeners may move the
    // elements of m_listeners. A listener removed by an earlier handler of this same message
    // therefore still receives it.
    std::vector<Listener> matching;
    for (const Listener& l : m_listeners) {
        Engine::Component* c = l.component.get();
        // IsListening comes first because it also rules out a null component, which the target
        // check below dereferences.
        if (!IsListening(l) || l.message != args.message || !Matches(l.parameter, args.parameter))
            continue;
        if (args.target && &c->sceneObject() != args.target.get())
            continue;
        matching.push_back(l);
    }
    for (const Listener& l : matching)
        if (IsListening(l)) // an earlier handler may have destroyed it
            Engine::HookAccess::Guard("quest message " + args.message, [&] { l.handler(args); });
}

} // namespace Quests
