/*
 * Exercises a pooler of fixed size, which makes its items inactive up front and gives null when
 * all are in use. GetNew activates an item and Free deactivates it, and the index freed last is
 * handed out first. Misuse is answered with a warning and leaves the pool unchanged. Items point
 * back to their pooler, and that pointer is cleared when the pooler goes away.
 */
#include "core/ObjectPooler.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;
using Adventure::IPooled;
using Adventure::ObjectPooler;

namespace {

// Holds what the pooler assigns to an item; -1 and null mean that it belongs to no pool yet.
struct Shot : Component, IPooled<Shot> {
    int poolID() const override { return m_PoolID; }
    void SetPoolID(int id) override { m_PoolID = id; }
    ObjectPooler<Shot>* pool() const override { return m_Pool; }
    void SetPool(ObjectPooler<Shot>* pool) override { m_Pool = pool; }

private:
    int m_PoolID = -1;
    ObjectPooler<Shot>* m_Pool = nullptr;
};

TemplateRef ShotTemplate() {
    return MakeTemplate("Shot", [](SceneObject& root) { root.AddComponent<Shot>(); });
}

} // namespace

TEST(ObjectPooler, FixedItemsHandedOutByMostRecentlyFreedIndex) {
    TestWorld tw;
    // The expected texts contain the item's type name with its namespace, so moving or renaming
    // Shot means changing them too.
    tw.ExpectWarning("[POOL] All 3 pooled (anonymous namespace)::Shot items are in use");
    tw.ExpectWarning("[POOL] Shot ((anonymous namespace)::Shot) does not belong to this pool");
    tw.ExpectWarning("[POOL] Shot ((anonymous namespace)::Shot) is already free");
    ObjectPooler<Shot> pooler;
    pooler.Initialize(3, ShotTemplate());
    ASSERT_EQ(pooler.instances().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pooler.instances()[size_t(i)]->poolID(), i);
        EXPECT_EQ(pooler.instances()[size_t(i)]->pool(), &pooler);
        EXPECT_FALSE(pooler.instances()[size_t(i)]->sceneObject().activeSelf());
    }

    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        Shot* shot = pooler.GetNew();
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->sceneObject().activeSelf());
        ids.push_back(shot->poolID());
    }
    // The free indices start as 0, 1, 2 and are taken from the end.
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(pooler.GetNew(), nullptr) << "all in use: none, and the caller skips";
    EXPECT_TRUE(tw.log().Contains("[POOL] All 3 pooled"));

    Shot& middle = *pooler.instances()[1];
    pooler.Free(middle);
    EXPECT_FALSE(middle.sceneObject().activeSelf());
    // If this second call put index 1 on the free list again, both GetNew calls below would return
    // the same item.
    pooler.Free(middle);
    EXPECT_TRUE(tw.log().Contains("is already free"));
    EXPECT_EQ(pooler.GetNew(), &middle);
    EXPECT_EQ(pooler.GetNew(), nullptr) << "a double free does not hand an item out twice";

    ObjectPooler<Shot> other;
    other.Initialize(1, ShotTemplate());
    // The foreign item has index 0, which is also valid in this pooler, so the index alone cannot
    // show where an item belongs.
    pooler.Free(*other.instances()[0]);
    EXPECT_TRUE(tw.log().Contains("does not belong to this pool"));
}

TEST(ObjectPooler, ItemsForgetAPoolerThatIsGone) {
    TestWorld tw;
    tw.ExpectError("[POOL] Template Bare has no (anonymous namespace)::Shot");
    tw.ExpectWarning("[POOL] All 0 pooled (anonymous namespace)::Shot items are in use");
    auto pooler = std::make_unique<ObjectPooler<Shot>>();
    pooler->Initialize(2, ShotTemplate());
    Ref<Shot> shot(pooler->GetNew());
    // The item outlives the pooler, and without the cleared pointer it would refer to freed
    // memory.
    pooler.reset();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pool(), nullptr);

    ObjectPooler<Shot> empty;
    // The template has no Shot, so no items are made, and GetNew then reports a pool of 0 in use.
    empty.Initialize(2, MakeTemplate("Bare", [](SceneObject&) {}));
    EXPECT_TRUE(empty.instances().empty());
    EXPECT_TRUE(tw.log().Contains("[POOL] Template Bare has no"));
    EXPECT_EQ(empty.GetNew(), nullptr);
}
