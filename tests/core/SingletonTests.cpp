/*
 * Checks which instance a singleton type reports when a duplicate appears, when the holder is
 * destroyed, when a world ends and when a scene is loaded again. Two small components count their
 * Start calls in globals, so a test that reads a counter zeroes it before it creates objects.
 * Frames are stepped by hand, because first-frame hooks and deferred destruction take effect only
 * there.
 */
#include "core/PersistentSingleton.h"
#include "core/Singleton.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using Core::Utilities::PersistentSingleton;
using Core::Utilities::Singleton;
using Engine::Testing::Probe;

namespace {

int g_managerStarts = 0;
int g_keeperStarts = 0;

struct Manager : Singleton<Manager> {
protected:
    void Start() override { ++g_managerStarts; }
};

struct Keeper : PersistentSingleton<Keeper> {
protected:
    void Start() override { ++g_keeperStarts; }
};

Manager& MakeManager(const char* name) {
    return CreateObject(name).AddComponent<Manager>();
}

} // namespace

TEST(Singleton, DuplicateRemovesItsWholeObjectAtEndOfFrameAndInstanceMovesOnlyOnDestroy) {
    TestWorld tw;
    g_managerStarts = 0;
    Manager& first = MakeManager("A");
    EXPECT_EQ(Manager::instance(), &first);

    SceneObject& second = CreateObject("B");
    second.AddComponent<Manager>();
    Probe& sibling = second.AddComponent<Probe>();
    // The Ref turns false once its object is destroyed, so it can still be tested after the frame,
    // when the plain reference second must no longer be used.
    Ref<SceneObject> secondRef(second);
    EXPECT_TRUE(secondRef) << "the duplicate's object lives until the end of the frame";
    EXPECT_TRUE(second.isPendingDestroy());
    EXPECT_EQ(sibling.creates, 0) << "nothing on a doomed object comes to life";
    EXPECT_EQ(Manager::instance(), &first);

    // This one frame runs the first manager's Start, the single one counted below, and then
    // removes B.
    tw.StepFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Manager::instance(), &first) << "the duplicate's destruction keeps the registration";
    EXPECT_EQ(g_managerStarts, 1) << "the duplicate never had a first frame";

    Destroy(first.sceneObject());
    tw.StepFrames(1);
    EXPECT_FALSE(Manager::instanceExists());
    EXPECT_EQ(Manager::instance(), nullptr);

    Manager& third = MakeManager("C");
    EXPECT_EQ(Manager::instance(), &third);
}

TEST(Singleton, EndingAWorldClearsTheRegistration) {
    {
        // The block ends this world before the next one is built, so a registration left behind
        // would point at a destroyed Manager.
        TestWorld tw;
        MakeManager("A");
        ASSERT_TRUE(Manager::instanceExists());
    }
    TestWorld next;
    EXPECT_FALSE(Manager::instanceExists());
    Manager& fresh = MakeManager("B");
    EXPECT_EQ(Manager::instance(), &fresh);
}

TEST(PersistentSingleton, SurvivesASceneReloadWhileTheReloadedCopyIsRemoved) {
    TestWorld tw;
    // The builder runs on every load, so each load creates a new Keeper beside the surviving one.
    SceneRegistry::Register("CoreTests.KeeperScene",
                            [] { CreateObject("Keeper").AddComponent<Keeper>(); });
    g_keeperStarts = 0;
    ASSERT_TRUE(tw.world().LoadSceneNow("CoreTests.KeeperScene"));
    Keeper* original = Keeper::instance();
    ASSERT_NE(original, nullptr);
    Ref<Keeper> originalRef(original);
    // Gives the original its first frame, which accounts for the one Start expected after the
    // reload.
    tw.StepFrames(1);

    ASSERT_TRUE(SceneManager::LoadScene("CoreTests.KeeperScene"));
    tw.StepFrames(1);
    EXPECT_TRUE(originalRef) << "the persistent instance survives the load";
    EXPECT_EQ(Keeper::instance(), original);
    std::vector<Keeper*> keepers;
    FindObjectsOfType<Keeper>(keepers, true);
    EXPECT_EQ(keepers.size(), 1u) << "the reloaded scene's copy is gone after its first frame";
    EXPECT_EQ(g_keeperStarts, 1) << "the copy's first-frame hook never ran";

    tw.StepFrames(1);
    ASSERT_TRUE(SceneManager::LoadScene("CoreTests.KeeperScene"));
    tw.StepFrames(2);
    EXPECT_EQ(Keeper::instance(), original) << "and across every later load";
}
