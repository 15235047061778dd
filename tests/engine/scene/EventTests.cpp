#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
struct Listener : Component {};
} // namespace

TEST(BoundEvent, WiredListenersStayAndInvokeWalksASnapshot) {
    TestWorld tw;
    BoundEvent<int> ev;
    std::vector<std::string> calls;
    ev.AddWiredListener([&](int v) { calls.push_back("wired" + std::to_string(v)); });
    ev.AddWiredListenerWith<int>(std::function<void(int)>([&](int level) {
                                     calls.push_back("level" + std::to_string(level));
                                 }),
                                 7);
    ev.AddListener([&](int) {
        calls.push_back("code");
        ev.AddListener([&](int) { calls.push_back("late"); });
    });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"wired1", "level7", "code"}));
    ev.RemoveAllListeners();
    calls.clear();
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"wired2", "level7"}));
}

TEST(Event, ScopedSubscriptionsAndDestroyedOwners) {
    TestWorld tw;
    Event<int> ev;
    std::vector<int> order;
    auto& owner = CreateObject("L").AddComponent<Listener>();
    auto first = ev.Subscribe([&](int v) { order.push_back(10 + v); });
    auto owned = ev.Subscribe(owner, [&](int v) { order.push_back(20 + v); });
    Event<int>::Subscription late;
    auto third = ev.Subscribe([&](int v) {
        order.push_back(30 + v);
        late = ev.Subscribe([&](int w) { order.push_back(40 + w); });
    });
    EXPECT_TRUE(ev.hasListeners());
    ev.Raise(1);
    EXPECT_EQ(order, (std::vector<int>{11, 21, 31}));

    order.clear();
    DestroyImmediate(owner);
    first.Reset();
    third.Reset();
    ev.Raise(2);
    EXPECT_EQ(order, (std::vector<int>{42})) << "the owner is gone and the tokens were reset";
    late.Reset();
    EXPECT_FALSE(ev.hasListeners());
}

TEST(Event, AThrowingListenerDoesNotStopTheOthers) {
    TestWorld tw;
    tw.ExpectError("[ENGINE] event listener threw: bad listener");
    Event<> ev;
    int calls = 0;
    auto a = ev.Subscribe([] { throw std::runtime_error("bad listener"); });
    auto b = ev.Subscribe([&] { ++calls; });
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tw.log().Contains("event listener threw: bad listener"));
}
