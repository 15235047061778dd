#pragma once
// The quest system's message bus: components send named messages ("Get" with parameter "Coin",
// "Use" with "Wand") with a few variant values, and listening components receive them.
//
// Contracts:
// - Delivery is always on a later frame than the send, in the frame's animation phase, in the
//   order the messages were sent. Listeners are matched when the message is delivered, so a
//   listener removed (or destroyed) in between does not get it.
// - A listener is a component, held weakly: once destroyed (or marked for destruction) it is
//   skipped and forgotten. Its enabled flag does not matter; remove it to stop listening.
// - A listener's parameter "" matches every parameter of its message.
// - A message with a target goes only to listeners on the target's scene object; without a
//   target it goes to every matching listener.
// - Adding the same listener for the same message and parameter again replaces its handler.
// - A handler that throws is logged; the other listeners still get the message.
//
// Each world has its own bus; the static calls act on the current world's.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldSystem.h"

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {
class Component;
}

namespace Quests {

using MessageValue = std::variant<int, float, std::string, bool>;

struct MessageArgs {
    Engine::Ref<Engine::Component> sender;   // empty once the sender is destroyed
    Engine::Ref<Engine::SceneObject> target; // never set for a message to everyone
    std::string message;
    std::string parameter;
    std::vector<MessageValue> values;

    /// The first value, or null when the message carries none.
    const MessageValue* firstValue() const { return values.empty() ? nullptr : &values.front(); }
};

using MessageHandler = std::function<void(const MessageArgs&)>;

class MessageSystem : public Engine::WorldSystem {
public:
    /// Sends to the listeners of `message` (and `parameter`); `target` null means everyone.
    template <class... Values>
    static void SendMessage(Engine::Component* sender, Engine::SceneObject* target,
                            std::string message, std::string parameter, Values&&... values) {
        static_assert((std::is_constructible_v<MessageValue, Values&&> && ...),
                      "message values are int, float, string or bool");
        Send(sender, target, std::move(message), std::move(parameter),
             std::vector<MessageValue>{MessageValue(std::forward<Values>(values))...});
    }
    static void Send(Engine::Component* sender, Engine::SceneObject* target, std::string message,
                     std::string parameter, std::vector<MessageValue> values);

    static void AddListener(Engine::Component& listener, const std::string& message,
                            const std::string& parameter, MessageHandler handler);
    static void RemoveListener(const Engine::Component& listener, const std::string& message,
                               const std::string& parameter);
    /// Every message and parameter of this listener.
    static void RemoveListener(const Engine::Component& listener);

    /// Live listeners of this world, for tests and diagnostics.
    static int listenerCount();
    static int pendingCount();

    void FrameAnimate(float dt) override;

private:
    static MessageSystem& instance();
    void Deliver(const MessageArgs& args);

    struct Listener {
        Engine::Ref<Engine::Component> component;
        std::string message;
        std::string parameter;
        MessageHandler handler;
    };
    struct Pending {
        uint64_t readyFrame;
        MessageArgs args;
    };
    static bool IsListening(const Listener& l);

    std::vector<Listener> m_listeners;
    std::vector<Pending> m_pending;
};

} // namespace Quests
