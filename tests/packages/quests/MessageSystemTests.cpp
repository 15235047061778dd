/*
 * Sends quest messages between small listener components and checks who hears them and when.
 * AddListener ties a handler to a component, a message name and a parameter; SendMessage queues a
 * message, and the next frame step delivers it to the listeners that match at that moment. Because
 * of that delay the tests can change listeners, sender or target between the send and the delivery
 * and see what still arrives.
 */
#include "packages/quests/MessageSystem.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using Quests::MessageArgs;
using Quests::MessageSystem;
using Quests::MessageValue;

namespace {
// The handler captures this, so it is sound just as long as the system stops calling it once the
// component is gone; ListenerLifetime checks that.
struct Hearer : Component {
    std::vector<std::string> heard; // "message/parameter" of each delivery

    void Listen(const std::string& message, const std::string& parameter) {
        MessageSystem::AddListener(*this, message, parameter, [this](const MessageArgs& a) {
            heard.push_back(a.message + "/" + a.parameter);
        });
    }
};
} // namespace

TEST(MessageSystem, DeliversOnALaterFrameByNameParameterAndTarget) {
    TestWorld tw;
    auto& coins = CreateObject("Coins").AddComponent<Hearer>();
    auto& any = CreateObject("Any").AddComponent<Hearer>();
    auto& wand = CreateObject("Targetable").AddComponent<Hearer>();
    auto& sender = CreateObject("Player").AddComponent<Hearer>();
    coins.Listen("Get", "Coin");
    coins.Listen("Drop", "Coin");
    any.Listen("Get", "");
    wand.Listen("Use", "Wand");
    any.Listen("Use", "Wand");

    std::vector<MessageValue> values;
    Component* from = nullptr;
    // Same component, message and parameter as the Listen call above, so this takes its place. The
    // "Drop" handler of coins has another name and stays.
    MessageSystem::AddListener(coins, "Get", "Coin", [&](const MessageArgs& a) {
        values = a.values;
        from = a.sender.get();
    }); // replaces the first handler of this listener
    // The integer 5 and the string "5" travel side by side, so values that lost their type on the
    // way would fail the comparison below.
    MessageSystem::SendMessage(&sender, nullptr, "Get", "Coin", 5, std::string("5"), 1.5f, true);
    MessageSystem::SendMessage(&sender, nullptr, "Get", "Gem");
    // Both wand and any listen for Use/Wand, but the message is aimed at wand's object, so any
    // must not record it.
    MessageSystem::SendMessage(&sender, &wand.sceneObject(), "Use", "Wand");
    EXPECT_TRUE(values.empty()) << "never inside the send";
    EXPECT_TRUE(any.heard.empty());

    tw.StepFrames(1);
    EXPECT_EQ(values, (std::vector<MessageValue>{5, std::string("5"), 1.5f, true}));
    EXPECT_EQ(from, &sender);
    EXPECT_TRUE(coins.heard.empty()) << "the replaced handler is gone";
    EXPECT_EQ(any.heard, (std::vector<std::string>{"Get/Coin", "Get/Gem"}))
        << "an empty parameter hears every parameter; a targeted message only its target";
    EXPECT_EQ(wand.heard, (std::vector<std::string>{"Use/Wand"}));
    EXPECT_EQ(MessageSystem::pendingCount(), 0);
}

TEST(MessageSystem, MessagesSentWhileDeliveringWaitForTheNextFrame) {
    TestWorld tw;
    auto& relay = CreateObject("Relay").AddComponent<Hearer>();
    relay.Listen("Pong", "");
    // The first frame delivers Ping, whose handler queues Pong; the second delivers Pong. If new
    // messages joined the running delivery, both would show up after one frame, and two handlers
    // answering each other could keep a frame from ending.
    MessageSystem::AddListener(relay, "Ping", "", [&](const MessageArgs&) {
        relay.heard.push_back("Ping");
        MessageSystem::SendMessage(&relay, nullptr, "Pong", "");
    });
    MessageSystem::SendMessage(nullptr, nullptr, "Ping", "");
    tw.StepFrames(1);
    EXPECT_EQ(relay.heard, (std::vector<std::string>{"Ping"}));
    tw.StepFrames(1);
    EXPECT_EQ(relay.heard, (std::vector<std::string>{"Ping", "Pong/"}));
}

TEST(MessageSystem, ListenerLifetime) {
    TestWorld tw;
    tw.ExpectError("[ENGINE] quest message Get threw: boom");
    auto& gone = CreateObject("Gone").AddComponent<Hearer>();
    auto& leaving = CreateObject("Leaving").AddComponent<Hearer>();
    auto& removed = CreateObject("Removed").AddComponent<Hearer>();
    auto& thrower = CreateObject("Thrower").AddComponent<Hearer>();
    auto& stays = CreateObject("Stays").AddComponent<Hearer>();
    for (Hearer* h : {&gone, &removed, &stays})
        h->Listen("Get", "Coin");
    // leaving is freed at the end of the frame that delivers the message, so its heard list could
    // not be read afterwards.
    bool leavingHeard = false; // outside the component, which is freed by the time we look
    MessageSystem::AddListener(leaving, "Get", "Coin",
                               [&](const MessageArgs&) { leavingHeard = true; });
    MessageSystem::AddListener(thrower, "Get", "Coin",
                               [](const MessageArgs&) { throw std::runtime_error("boom"); });
    removed.Listen("Drop", "Coin");
    // Three from the loop, one each for leaving and thrower, and the second one of removed.
    EXPECT_EQ(MessageSystem::listenerCount(), 6);

    auto& sender = CreateObject("Sender").AddComponent<Hearer>();
    // Sent before the changes below, yet delivered by the listeners as they stand at the next
    // frame: the handler given to stays further down still receives it.
    MessageSystem::SendMessage(&sender, nullptr, "Get", "Coin");
    DestroyImmediate(gone);
    Destroy(leaving); // marked now, gone at the end of the frame: it no longer listens
    // Names no message, so both the "Get" and the "Drop" handler of this component go. Together
    // with gone and leaving that takes 6 down to 2.
    MessageSystem::RemoveListener(removed);
    DestroyImmediate(sender);
    bool senderEmpty = false;
    MessageSystem::AddListener(stays, "Get", "Coin", [&](const MessageArgs& a) {
        stays.heard.push_back("stays");
        // The sender reads as empty, but wasSet tells a destroyed sender from a message sent with
        // none.
        senderEmpty = !a.sender && a.sender.wasSet();
    });
    tw.StepFrames(1);

    EXPECT_FALSE(leavingHeard);
    EXPECT_TRUE(removed.heard.empty());
    EXPECT_EQ(stays.heard, (std::vector<std::string>{"stays"})) << "after a throwing handler";
    EXPECT_TRUE(senderEmpty) << "a destroyed sender reads as empty";
    EXPECT_TRUE(tw.log().Contains("boom"));
    EXPECT_EQ(MessageSystem::listenerCount(), 2) << "the thrower and the one that stays";

    auto& target = CreateObject("Target").AddComponent<Hearer>();
    target.Listen("Use", "Wand");
    MessageSystem::SendMessage(nullptr, &target.sceneObject(), "Use", "Wand");
    // The target dies between send and delivery. The message must leave the queue all the same, or
    // it would stay pending for good.
    DestroyImmediate(target.sceneObject());
    tw.StepFrames(1); // a message to a destroyed target is dropped without a fault
    EXPECT_EQ(MessageSystem::pendingCount(), 0);
}
