/*
 * Checks two kinds of listener list, Event and BoundEvent, and the Ref handles that tell whether
 * an object still lives. A listener added during a call waits for the next one, while one that an
 * earlier listener of the same Event raise ended is skipped. An Event listener ends through its
 * token, its Connection or the destruction of its owner. Wired BoundEvent listeners survive
 * RemoveAllListeners but fall silent once their target is destroyed.
 */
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
    // Carries its own fixed argument: both calls give "level7", whatever value the event is
    // invoked with.
    ev.AddWiredListenerWith<int>(std::function<void(int)>([&](int level) {
                                     calls.push_back("level" + std::to_string(level));
                                 }),
                                 7);
    // Adds a listener while the event is being invoked. RemoveAllListeners then drops this one and
    // the added one before the second call, so "late" never shows up.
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
    // Each listener adds its own multiple of ten to the value, so an entry such as 21 reads as the
    // second listener with value 1.
    auto first = ev.Subscribe([&](int v) { order.push_back(10 + v); });
    auto owned = ev.Subscribe(owner, [&](int v) { order.push_back(20 + v); });
    // Declared outside the callback that fills it, so the subscription lives on after that
    // callback returns.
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
    // The token in owned was not reset, yet no listener is left: the destroyed owner has already
    // ended that one.
    late.Reset();
    EXPECT_FALSE(ev.hasListeners());
}

TEST(Event, AThrowingListenerDoesNotStopTheOthers) {
    TestWorld tw;
    tw.ExpectError("[ENGINE] event listener threw: bad listener");
    Event<> ev;
    int calls = 0;
    // Subscribed first, so the count of 1 proves that the raise went on past the exception.
    auto a = ev.Subscribe([] { throw std::runtime_error("bad listener"); });
    auto b = ev.Subscribe([&] { ++calls; });
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tw.log().Contains("event listener threw: bad listener"));
}

namespace {
struct Target : Component {
    std::vector<int> got;
    int bare = 0;
    void Take(int v) { got.push_back(v); }
    // Takes no argument, yet can be subscribed to an event that carries an int; the value is then
    // dropped.
    void Poke() { ++bare; }
};
} // namespace

TEST(Event, TargetMethodsLiveAsLongAsTheTargetAndConnectionsEndThemEarlier) {
    TestWorld tw;
    auto& target = CreateObject("T").AddComponent<Target>();
    // Outlives the event in the block below, to show that a Connection may be used after its event
    // is gone.
    Event<int>::Connection poke;
    {
        Event<int> ev;
        // No token is kept here: a subscription bound to a target lasts without one.
        ev.Subscribe(target, &Target::Take);
        poke = ev.Subscribe(target, &Target::Poke);
        ev.Raise(1);
        poke.Disconnect();
        ev.Raise(2);
        EXPECT_EQ(target.got, (std::vector<int>{1, 2}));
        EXPECT_EQ(target.bare, 1);
        EXPECT_FALSE(poke.isConnected());
        poke = ev.Subscribe(target, &Target::Poke);
        DestroyImmediate(target.sceneObject());
        EXPECT_FALSE(poke.isConnected());
        ev.Raise(3); // the target is retired: neither method runs
        EXPECT_FALSE(ev.hasListeners());
    }
    poke.Disconnect(); // the event is gone: nothing to do, nothing touched
}

TEST(BoundEvent, WiredTargetMethodsTakeTheValueOrNothingAndStopWithTheTarget) {
    TestWorld tw;
    auto& target = CreateObject("T").AddComponent<Target>();
    BoundEvent<int> ev;
    ev.AddWiredListener(target, &Target::Take);
    ev.AddWiredListener(target, &Target::Poke);
    ev.Invoke(4);
    ev.RemoveAllListeners(); // wired: they stay
    ev.Invoke(5);
    EXPECT_EQ(target.got, (std::vector<int>{4, 5}));
    EXPECT_EQ(target.bare, 2);
    DestroyImmediate(target.sceneObject());
    ev.Invoke(6); // would touch a retired target
    // The entries of a destroyed target are skipped, not removed, so both still count.
    EXPECT_EQ(ev.listenerCount(), 2);
}

TEST(Ref, EqualityIsIdentityWhetherTheTargetLivesOrNot) {
    TestWorld tw;
    auto& a = CreateObject("A").AddComponent<Target>();
    auto& b = CreateObject("B").AddComponent<Target>();
    Ref<Target> ra(a), again(&a), rb(b), empty;
    EXPECT_TRUE(ra == again && ra == &a && !(ra == rb) && !(ra == empty));
    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(ra.wasSet());
    EXPECT_TRUE(ra == again) << "still the same object, now gone";
    EXPECT_FALSE(ra == empty) << "a destroyed target is not the same as none";
    // The hash must not depend on the target being alive, or a Ref used as a key would be lost
    // when its target dies.
    EXPECT_EQ(std::hash<Ref<Target>>()(ra), std::hash<Ref<Target>>()(again));
}

#ifndef NDEBUG
TEST(RefDeathTest, DereferencingAnEmptyRefAssertsInDebugBuilds) {
    // This style runs the test anew in a child process, instead of going on from a fork of this
    // one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestWorld tw;
    auto& a = CreateObject("A").AddComponent<Target>();
    Ref<Target> ref(a);
    DestroyImmediate(a);
    EXPECT_DEATH(ref->Poke(), "dereferenced an empty or destroyed Ref");
    EXPECT_DEATH((void)*Ref<Target>(), "dereferenced an empty or destroyed Ref");
}
#endif

TEST(Event, AListenerEndedOrDestroyedByAnEarlierOneOfTheSameRaiseIsNotCalled) {
    TestWorld tw;
    Event<> ev;
    auto& doomed = CreateObject("Doomed").AddComponent<Target>();
    std::vector<std::string> calls;
    Event<>::Subscription second;
    // Runs when the raise has already begun, so the listeners it ends were in the list at the
    // start. Each one therefore has to be checked again just before its call.
    auto first = ev.Subscribe([&] {
        calls.push_back("first");
        second.Reset();
        DestroyImmediate(doomed.sceneObject());
    });
    second = ev.Subscribe([&] { calls.push_back("second"); });
    ev.Subscribe(doomed, [&] { calls.push_back("owned by the destroyed"); });
    auto last = ev.Subscribe([&] { calls.push_back("last"); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
}

TEST(Ref, AStaleRefStaysEmptyWhenItsSlotIsReused) {
    TestWorld tw;
    auto& first = CreateObject("First").AddComponent<Target>();
    Ref<Target> stale(first);
    // Copied now, to compare with the ids of later objects and to resolve it at the end.
    const ObjectId old = stale.id();
    DestroyImmediate(first.sceneObject());
    tw.StepFrames(1); // the memory goes too
    // The freed slots are handed out again, newest first; make sure one of them is the old one.
    std::vector<Target*> made;
    for (int i = 0; i < 4 && (made.empty() || made.back()->id().index != old.index); ++i)
        made.push_back(&CreateObject("Next").AddComponent<Target>());
    // Without a reused index the checks below would pass without proving anything.
    ASSERT_EQ(made.back()->id().index, old.index);
    // The index is the same but the generation differs, which is what keeps the old Ref from
    // finding the new object.
    EXPECT_NE(made.back()->id().generation, old.generation);
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_FALSE(stale == Ref<Target>(made.back()));
    EXPECT_EQ(Object::Resolve(old), nullptr);
}
