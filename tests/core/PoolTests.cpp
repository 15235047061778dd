/*
 * Checks the growing pool in its plain form, with ints as items, and then the forms that hold
 * components, scene objects and template copies. Get takes the last available item, or a new one
 * from the factory, and runs the reset on it; Return gives it back and throws for an item that is
 * not handed out. The scene forms also switch items on when they go out and off when they come
 * back, and cope with items destroyed elsewhere. The template forms initialise a copy once, when
 * it is made.
 */
#include "core/AutoComponentTemplatePool.h"
#include "core/AutoSceneObjectTemplatePool.h"
#include "core/HostComponentPool.h"
#include "core/Pool.h"
#include "core/SceneObjectPool.h"
#include "engine/platform/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using namespace Core::Utilities;
using Engine::Testing::Probe;

namespace {

const std::string k_ReturnError = "Trying to return an item to a pool that does not contain it: ";

// Runs f, expecting the pool's return error; returns its message.
template <class F> std::string ReturnErrorOf(F&& f) {
    try {
        f();
    } catch (const InvalidOperationError& e) {
        return e.what();
    }
    // This text does not start with the return error, so a call that wrongly succeeds fails the
    // caller's prefix check.
    return "(no error)";
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

Ref<Probe> MakeProbeObject(int& made) {
    // The counter is the caller's, so names stay distinct across calls: Item0, then Item1.
    SceneObject& o = CreateObject("Item" + std::to_string(made++));
    return Ref<Probe>(o.AddComponent<Probe>());
}

} // namespace

TEST(Pool, GrowsOnDemandAndHandsOutTheLastReturnedFirst) {
    int made = 0;
    std::vector<int> resets;
    // Each item's value is its place in creation order: 1, 2 and 3 are made up front, and 4 when
    // the fourth Get finds nothing available.
    Pool<int> pool([&] { return ++made; }, [&](int i) { resets.push_back(i); }, 3);
    EXPECT_EQ(pool.count(), 3);
    EXPECT_EQ(pool.availableCount(), 3);

    std::vector<int> got;
    for (int i = 0; i < 4; ++i)
        got.push_back(pool.Get());
    EXPECT_EQ(got, (std::vector<int>{3, 2, 1, 4})) << "last available first, then a new one";
    EXPECT_EQ(pool.count(), 4);
    EXPECT_EQ(resets, got) << "the pool's own reset on every Get";

    pool.Return(2);
    pool.Return(4);
    EXPECT_EQ(pool.Get(), 4);
    std::vector<int> overridden;
    EXPECT_EQ(pool.Get([&](int i) { overridden.push_back(i); }), 2);
    EXPECT_EQ(overridden, std::vector<int>{2});
    // Four resets come from the first four Gets and one from taking 4 back out; the Get with its
    // own callback adds none.
    EXPECT_EQ(resets.size(), 5u) << "an override replaces the pool's reset";
    EXPECT_TRUE(pool.Contains(4));
    EXPECT_FALSE(pool.Contains(99));

    try {
        // A missing factory is refused on construction and not at the first Get.
        Pool<int> broken(nullptr);
        ADD_FAILURE() << "a pool without a factory was made";
    } catch (const InvalidArgumentError& e) {
        EXPECT_EQ(e.paramName(), "factory");
    }
}

TEST(Pool, ReturnMisuseFailsAndReturnAllTakesBackOnlyHandedOutItems) {
    int made = 0;
    // Items 1 to 4 are made at once and taken from the end, so first is 4 and second is 3.
    Pool<int> pool([&] { return ++made; }, 4);
    int first = pool.Get();
    int second = pool.Get();
    pool.Return(first);
    EXPECT_TRUE(StartsWith(ReturnErrorOf([&] { pool.Return(first); }), k_ReturnError + "4, "))
        << "a second return fails";
    EXPECT_TRUE(StartsWith(ReturnErrorOf([&] { pool.Return(42); }), k_ReturnError + "42, "))
        << "a foreign item fails";
    // Two of the four were taken and one came back; the two failed returns must not change the
    // count.
    EXPECT_EQ(pool.availableCount(), 3);

    // This is item 4 again, as the last one returned. The callback below therefore sees 3 and 4,
    // but not 1 and 2, which never went out.
    int third = pool.Get();
    std::vector<int> preReturned;
    pool.ReturnAll([&](int i) { preReturned.push_back(i); });
    EXPECT_EQ(preReturned, (std::vector<int>{second, third})) << "in creation order";
    EXPECT_EQ(pool.availableCount(), pool.count());
    // With nothing handed out this has no effect; adding the available items again would push the
    // count past 4.
    pool.ReturnAll();
    EXPECT_EQ(pool.availableCount(), 4);
}

TEST(Pool, FailsToGrowWhenTheFactoryGivesNothing) {
    TestWorld tw;
    // A factory that gives nothing leaves the pool empty without an error on construction; the
    // failure comes only when Get has to grow it.
    Pool<Ref<Probe>> pool(&Pool<Ref<Probe>>::DummyFactory, 2);
    EXPECT_EQ(pool.count(), 0);
    try {
        pool.Get();
        ADD_FAILURE() << "an empty pool handed something out";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Failed to grow pool");
    }
    EXPECT_TRUE(StartsWith(ReturnErrorOf([&] { pool.Return(Ref<Probe>()); }), k_ReturnError + ", "))
        << "no item reads as an empty text";
}

TEST(HostComponentPool, ItemsAreInactiveWhileAvailableAndActiveWhileHandedOut) {
    TestWorld tw;
    int made = 0;
    // Records whether the item was active at the moment its reset ran.
    std::vector<bool> activeAtReset;
    HostComponentPool<Probe> pool(
        [&] { return MakeProbeObject(made); },
        [&](const Ref<Probe>& c) { activeAtReset.push_back(c->sceneObject().activeSelf()); }, 2);
    ASSERT_EQ(pool.count(), 2);
    std::vector<Ref<Probe>> items = {pool.Get(), pool.Get()};
    pool.ReturnAll();
    for (const Ref<Probe>& item : items)
        EXPECT_FALSE(item->sceneObject().activeSelf()) << "made and returned inactive";

    Ref<Probe> item = pool.Get();
    EXPECT_TRUE(item->sceneObject().activeSelf());
    // There is one entry for each of the three Gets so far.
    EXPECT_EQ(activeAtReset, (std::vector<bool>{false, false, false}))
        << "the reset runs before activation";
    pool.Return(item);
    EXPECT_FALSE(item->sceneObject().activeSelf());
    EXPECT_EQ(pool.Get(), item);
    EXPECT_EQ(item->creates, 1) << "reuse never re-creates";
    EXPECT_EQ(item->enables, 4) << "at creation, then on each of three hand-outs";
    // It was switched off after creation, by ReturnAll and by Return. It is handed out now, so
    // there is one disable fewer than there are enables.
    EXPECT_EQ(item->disables, 3);
}

TEST(HostComponentPool, ItemsDestroyedElsewhereLeaveThePool) {
    TestWorld tw;
    tw.ExpectWarning(
        "[POOL] A pooled item was destroyed outside "
        "Core::Utilities::HostComponentPool<Engine::Testing::Probe>; it leaves the pool");
    int made = 0;
    HostComponentPool<Probe> pool([&] { return MakeProbeObject(made); }, 2);
    Ref<Probe> out = pool.Get();
    Ref<Probe> stillIn = pool.Get();
    pool.Return(stillIn);
    // One item dies while handed out and the other while available, because the pool notices the
    // two cases at different points: in Return and in Get.
    DestroyImmediate(out->sceneObject());
    DestroyImmediate(stillIn->sceneObject());
    tw.StepFrames(1);

    // Returning a destroyed item logs a warning and does not throw, unlike returning a foreign
    // one.
    pool.Return(out);
    EXPECT_TRUE(tw.log().Contains("[POOL] A pooled item was destroyed outside"));
    Ref<Probe> fresh = pool.Get();
    EXPECT_TRUE(fresh) << "a destroyed available item is skipped, a new one made";
    EXPECT_NE(fresh, stillIn);
    // Both destroyed items have left the count, so only the fresh one remains.
    EXPECT_EQ(pool.count(), 1);
    pool.ReturnAll();
}

TEST(SceneObjectPool, SwitchesTheObjectsThemselves) {
    TestWorld tw;
    int made = 0;
    SceneObjectPool pool(
        [&] { return Ref<SceneObject>(CreateObject("Effect" + std::to_string(made++))); }, 1);
    Ref<SceneObject> effect = pool.Get();
    EXPECT_TRUE(effect->activeSelf());
    pool.Return(effect);
    EXPECT_FALSE(effect->activeSelf());
}

TEST(TemplatePools, CopiesAreInitialisedOnceAndReused) {
    TestWorld tw;
    auto tpl = MakeTemplate("Spark", [](SceneObject& root) {
        root.AddComponent<Probe>();
        root.transform().SetLocalPosition({1, 2, 3});
    });
    SceneObject& holder = CreateObject("Holder");
    holder.transform().SetPosition({10, 0, 0});
    int initialised = 0;
    // There is no reset here, and the capacity of 2 means that the initialiser has run twice
    // before the first Get.
    AutoComponentTemplatePool<Probe> pool(
        tpl,
        [&](const Ref<Probe>& c) {
            ++initialised;
            // Passing false keeps the local placement, so the copy stays at (1, 2, 3) relative to
            // the holder; keeping the world placement would give (-9, 2, 3).
            c->transform().SetParent(&holder.transform(), false);
        },
        nullptr, 2);
    EXPECT_EQ(initialised, 2);
    EXPECT_EQ(holder.transform().childCount(), 2);

    Ref<Probe> spark = pool.Get();
    EXPECT_TRUE(spark->sceneObject().activeSelf());
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_EQ(spark->transform().localPosition(), Vector3(1, 2, 3));
    pool.Return(spark);
    EXPECT_EQ(pool.Get(), spark);
    EXPECT_EQ(spark->creates, 1);
    EXPECT_EQ(initialised, 2) << "reuse does not initialise again";

    // A second pool can use the same template, since it makes copies of its own.
    AutoSceneObjectTemplatePool objects(tpl, 1);
    Ref<SceneObject> copy = objects.Get();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_NE(copy->GetComponent<Probe>(), nullptr);
}

TEST(TemplatePools, ATemplateWithoutTheComponentCannotGrow) {
    TestWorld tw;
    tw.ExpectError("[POOL] Template Bare has no Engine::Testing::Probe");
    auto bare = MakeTemplate("Bare", [](SceneObject&) {});
    AutoComponentTemplatePool<Probe> pool(bare, 1);
    EXPECT_EQ(pool.count(), 0);
    EXPECT_TRUE(tw.log().Contains("[POOL] Template Bare has no"));
    // The empty pool tries to grow, gets no usable copy and throws.
    EXPECT_THROW(pool.Get(), InvalidOperationError);
    // The rejected copies may still be in the world until a frame has passed, so they are counted
    // after it.
    tw.StepFrames(1);
    int copies = 0;
    // The comparison adds 1 for each object that still carries the template's name.
    tw.world().ForEachObject([&](SceneObject& o) { copies += o.name == "Bare"; });
    EXPECT_EQ(copies, 0) << "the useless copies are removed";
}
