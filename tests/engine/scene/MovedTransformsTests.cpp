#include "engine/scene/MovedTransforms.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// R ─ A ─ B (watched)
//       └ C
// D (watched)
struct Tree {
    SceneObject& r = CreateObject("R");
    SceneObject& a = CreateObject("A", &r.transform());
    SceneObject& b = CreateObject("B", &a.transform());
    SceneObject& c = CreateObject("C", &a.transform());
    SceneObject& d = CreateObject("D");
    MovedTransforms& feed = World::current().movedTransforms();
    Tree() {
        feed.Watch(b.transform());
        feed.Watch(d.transform());
    }
    std::vector<std::string> Drain() {
        std::vector<std::string> names;
        feed.Drain([&](Transform& t) { names.push_back(t.sceneObject().name); });
        return names;
    }
};
using Names = std::vector<std::string>;
} // namespace

// A watched transform is listed once per drain when it or any ancestor moves, in the order of
// first listing; unwatched ones never are; a transform that stays stale across drains (nobody
// read it) is listed again when its parent moves again.
TEST(MovedTransforms, ListsWatchedTransformsMovedByThemselvesOrAnAncestor) {
    TestWorld tw;
    Tree t;
    EXPECT_EQ(t.Drain(), Names{}) << "watching lists nothing by itself";

    t.d.transform().SetLocalPosition({1, 0, 0});
    t.r.transform().SetLocalPosition({0, 1, 0});
    t.a.transform().SetLocalScale({2, 2, 2});
    t.b.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    t.c.transform().SetLocalPosition({5, 0, 0});
    t.d.transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(t.feed.listedCount(), 2u);
    EXPECT_EQ(t.Drain(), (Names{"D", "B"}));
    EXPECT_EQ(t.Drain(), Names{}) << "a drain empties the list";

    for (bool read : {false, true}) {
        t.r.transform().Translate({1, 0, 0});
        if (read)
            (void)t.b.transform().position();
        EXPECT_EQ(t.Drain(), Names{"B"}) << (read ? "read between" : "left stale");
    }

    // Reparenting lists the moved subtree, and later moves of its new ancestors reach it.
    t.d.transform().SetParent(&t.c.transform());
    EXPECT_EQ(t.Drain(), Names{"D"});
    t.a.transform().SetLocalPosition({0, 0, 3});
    EXPECT_EQ(t.Drain(), (Names{"B", "D"}));
    t.d.transform().SetParent(nullptr);
    EXPECT_EQ(t.Drain(), Names{"D"});
    t.a.transform().SetLocalPosition({0, 0, 4});
    EXPECT_EQ(t.Drain(), Names{"B"}) << "D left the subtree";
}

// Watches are counted; a watch added below an ancestor already marked in this drain's list
// still lists its transform on the ancestor's next move.
TEST(MovedTransforms, WatchesAreCountedAndALateWatchIsSeen) {
    TestWorld tw;
    Tree t;
    t.feed.Watch(t.b.transform());
    t.feed.Unwatch(t.b.transform());
    EXPECT_TRUE(t.feed.isWatched(t.b.transform()));
    t.r.transform().Translate({1, 0, 0});
    EXPECT_EQ(t.Drain(), Names{"B"});
    t.feed.Unwatch(t.b.transform());
    EXPECT_FALSE(t.feed.isWatched(t.b.transform()));
    t.feed.Unwatch(t.b.transform()); // one too many: nothing to undo
    t.r.transform().Translate({1, 0, 0});
    EXPECT_EQ(t.Drain(), Names{});

    t.feed.Watch(t.b.transform());
    t.r.transform().Translate({1, 0, 0}); // marks R's subtree in this list: B
    t.feed.Watch(t.c.transform());
    t.r.transform().Translate({1, 0, 0});
    EXPECT_EQ(t.Drain(), (Names{"B", "C"}));
}

// Inactive objects are listed like active ones; destroyed ones leave the list at once, whether
// destroyed right away, at the end of the frame, or by the handler during a drain.
TEST(MovedTransforms, InactiveObjectsAreListedAndDestroyedOnesNeverHandedOut) {
    TestWorld tw;
    Tree t;
    t.r.SetActive(false);
    t.a.transform().Translate({1, 0, 0});
    EXPECT_EQ(t.Drain(), Names{"B"});
    t.r.SetActive(true);

    t.r.transform().Translate({1, 0, 0});
    DestroyImmediate(t.a);
    EXPECT_EQ(t.feed.listedCount(), 0u);
    EXPECT_EQ(t.Drain(), Names{});

    SceneObject& e = CreateObject("E", &t.r.transform());
    t.feed.Watch(e.transform());
    t.r.transform().Translate({1, 0, 0});
    Destroy(e);
    tw.world().Step(0); // torn down at the end of the frame
    EXPECT_EQ(t.Drain(), Names{});

    SceneObject& f = CreateObject("F", &t.r.transform());
    SceneObject& g = CreateObject("G", &t.r.transform());
    t.feed.Watch(f.transform());
    t.feed.Watch(g.transform());
    t.r.transform().Translate({1, 0, 0});
    Names handed;
    t.feed.Drain([&](Transform& moved) {
        handed.push_back(moved.sceneObject().name);
        if (&moved == &f.transform())
            DestroyImmediate(g);
    });
    EXPECT_EQ(handed, Names{"F"});
    tw.world().Step(0);
    t.r.transform().Translate({1, 0, 0});
    EXPECT_EQ(t.Drain(), Names{"F"}) << "a world keeps one feed across frames";
}

// What the handler moves goes to the next drain, and a drain inside a drain does nothing.
TEST(MovedTransforms, MovesDuringADrainWaitForTheNextOne) {
    TestWorld tw;
    Tree t;
    t.d.transform().Translate({1, 0, 0});
    t.b.transform().Translate({1, 0, 0});
    Names handed;
    t.feed.Drain([&](Transform& moved) {
        handed.push_back(moved.sceneObject().name);
        if (&moved == &t.d.transform()) {
            t.d.transform().Translate({1, 0, 0}); // handed out already: next drain
            t.b.transform().Translate({1, 0, 0}); // not yet: next drain instead
            t.feed.Drain([&](Transform&) { handed.push_back("nested"); });
        }
    });
    EXPECT_EQ(handed, Names{"D"});
    EXPECT_EQ(t.Drain(), (Names{"D", "B"}));
}
