/*
 * Follows a template copy out of its pool and back. The static Poolable helpers go through a
 * PoolManager when there is one and the template has a Poolable; otherwise they make plain copies
 * and destroy them on return. The manager builds the pools for its listed templates on its first
 * frame, or sooner if a copy is asked for, and keeps the copies as its children. A copy refers to
 * its pool without keeping it alive, so it can outlive the manager.
 */
#include "core/PoolManager.h"
#include "core/Poolable.h"
#include "engine/platform/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using namespace Engine::Testing;
using namespace Core::Utilities;
using Engine::Testing::Probe;

namespace {

TemplateRef MakeAgentTemplate(const std::string& name, bool poolable, int capacity = 2) {
    return MakeTemplate(name, [=](SceneObject& root) {
        root.AddComponent<Probe>();
        // The offset differs from the manager's position, so a copy that took on the wrong
        // placement when it was parented would show.
        root.transform().SetLocalPosition({1, 2, 3});
        if (poolable)
            root.AddComponent<Poolable>().initialPoolCapacity = capacity;
    });
}

PoolManager& MakeManager(std::vector<TemplateRef> poolables = {}) {
    SceneObject& o = CreateObject("Pools");
    o.transform().SetPosition({10, 0, 0});
    // Set before the manager's first frame, as a scene builder would.
    PoolManager& manager = o.AddComponent<PoolManager>();
    manager.poolables = std::move(poolables);
    return manager;
}

} // namespace

TEST(Poolable, WorksWithAndWithoutPooling) {
    struct Row {
        const char* name;
        bool manager;
        bool poolable;
        bool reused;
    };
    const std::vector<Row> rows = {
        {"manager and Poolable: pooled and reused", true, true, true},
        {"no manager: plain copies", false, true, false},
        {"no Poolable: plain copies", true, false, false},
        {"neither: plain copies", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestWorld tw;
        // The manager gets an empty list, so in the pooled row its pool is made by the first
        // request.
        PoolManager* manager = row.manager ? &MakeManager() : nullptr;
        tw.StepFrames(1);
        TemplateRef tpl = MakeAgentTemplate("Agent", row.poolable);

        Probe* agent = Poolable::TryGetPoolable<Probe>(tpl);
        ASSERT_NE(agent, nullptr);
        // The Ref turns false once the object is destroyed, so the fate of the copy can be checked
        // without touching a dead object.
        Ref<SceneObject> first(agent->sceneObject());
        EXPECT_TRUE(first->activeSelf());
        // Detached first, so that finding it under the manager later proves that the return put it
        // back.
        first->transform().SetParent(nullptr);
        Poolable::TryPool(*first);
        // A plain copy is gone only after this frame, so the check has to wait for it.
        tw.StepFrames(1);
        EXPECT_EQ(bool(first), row.reused) << "a copy that did not come from a pool is destroyed";
        if (row.reused) {
            EXPECT_FALSE(first->activeSelf());
            EXPECT_EQ(first->transform().parent(), &manager->transform())
                << "back under the manager";
        }
        SceneObject* again = Poolable::TryGetPoolable(tpl);
        ASSERT_NE(again, nullptr);
        // The pool starts with 2 copies, so getting the same one back also shows that the last one
        // returned goes out first.
        EXPECT_EQ(again == first.get(), row.reused);
    }
}

TEST(PoolManager, FirstFramePoolsTheListedTemplatesOnceEach) {
    TestWorld tw;
    tw.ExpectError("[POOL] Template Plain has no Poolable");
    tw.ExpectWarning(
        "[POOL] Template Listed is listed twice in the pool manager; it gets one pool");
    TemplateRef listed = MakeAgentTemplate("Listed", true, 3);
    TemplateRef early = MakeAgentTemplate("Early", true, 2);
    // Covers a null entry, a duplicate and a template whose pool already exists by the time the
    // list is processed.
    PoolManager& manager = MakeManager({listed, nullptr, listed, early});

    // Asked for before the manager's first frame: the pool is made on demand.
    Poolable* first = manager.GetPoolable(early);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->pool.expired()) << "a handed-out copy knows its pool";
    // The capacity of 2 is filled at once, and the copy handed out stays a child of the manager.
    EXPECT_EQ(manager.transform().childCount(), 2);

    tw.StepFrames(1);
    EXPECT_TRUE(manager.HasPool(*listed));
    // A second pool for Listed would make this 8, and a second one for Early 7.
    EXPECT_EQ(manager.transform().childCount(), 5) << "3 listed copies, the early pool kept";
    EXPECT_EQ(tw.log().Count("is listed twice in the pool manager"), 1);
    for (int i = 0; i < manager.transform().childCount(); ++i) {
        SceneObject& copy = manager.transform().GetChild(i).sceneObject();
        EXPECT_EQ(copy.transform().localPosition(), Vector3(1, 2, 3)) << "local placement kept";
        // Only the copy handed out before the first frame is active; those waiting in a pool are
        // inactive.
        EXPECT_EQ(copy.activeSelf(), &copy == &first->sceneObject());
    }

    manager.ReturnPoolable(*first);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    try {
        // The copy still knows its pool after being returned, so the pool itself has to refuse the
        // second return.
        first->Repool();
        ADD_FAILURE() << "a second return went through";
    } catch (const InvalidOperationError& e) {
        // A result of 0 from rfind with position 0 means that the message starts with this text;
        // what follows it describes the item and is not compared.
        EXPECT_EQ(std::string(e.what()).rfind(
                      "Trying to return an item to a pool that does not contain it: ", 0),
                  0u);
    }

    // Asked directly, the manager gives null for a template without Poolable, while the static
    // helper above falls back to a plain copy.
    EXPECT_EQ(manager.GetPoolable(MakeAgentTemplate("Plain", false)), nullptr);
    EXPECT_TRUE(tw.log().Contains("[POOL] Template Plain has no Poolable"));
}

TEST(PoolManager, CopiesOutliveTheirPoolSafely) {
    TestWorld tw;
    TemplateRef tpl = MakeAgentTemplate("Agent", true);
    PoolManager& manager = MakeManager({tpl});
    tw.StepFrames(1);
    SceneObject* agent = Poolable::TryGetPoolable(tpl);
    ASSERT_NE(agent, nullptr);
    Ref<SceneObject> agentRef(agent);
    // Once detached, the copy is no longer a child of the manager and does not go down with it.
    agent->transform().SetParent(nullptr); // carried off, as a shot projectile is
    Destroy(manager.sceneObject());
    tw.StepFrames(1);
    ASSERT_TRUE(agentRef);
    EXPECT_TRUE(agentRef->GetComponent<Poolable>()->pool.expired());

    PoolManager& next = MakeManager();
    tw.StepFrames(1);
    // The new manager has no pool for this copy and must not adopt it, which is why its child
    // count stays 0.
    Poolable::TryPool(*agentRef);
    tw.StepFrames(1);
    EXPECT_FALSE(agentRef) << "its pool went with the old manager, so it is destroyed";
    EXPECT_EQ(next.transform().childCount(), 0);
}
