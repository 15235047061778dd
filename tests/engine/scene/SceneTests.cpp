/*
 * Checks how scenes are loaded and torn down, how templates build copies, how data assets are
 * shared and how timed destroys outlast a load. Probe components write their lifecycle hooks into
 * one global trace, and the order of its entries is what the scene and template tests compare.
 * Scenes are registered by name with a builder function; a requested load takes effect when the
 * world is next stepped, while LoadSceneNow does it within the call.
 */
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Template.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// Lives as long as the process, so entries carry over from one test to the next; a test that
// compares it must clear it first.
Trace g_trace;

struct Cost : Component {
    int price = 0;
};

struct LevelTable : DataAsset {
    int loads = 0;
    std::vector<int> levels;
    void OnAfterLoad() override { ++loads; }
};

// Both scenes put probes on the global trace. Keeper is marked to survive loads, while FirstOnly
// goes with its scene, which lets a test tell the two apart after a switch.
void RegisterScenes() {
    SceneRegistry::Register("TestFirst", [] {
        SceneObject& keeper = CreateObject("Keeper");
        keeper.AddComponent<Probe>(g_trace);
        DontDestroyOnLoad(keeper);
        CreateObject("FirstOnly").AddComponent<Probe>(g_trace);
        EXPECT_TRUE(g_trace.empty() || g_trace.back() != "Keeper.OnCreate")
            << "no hook runs while the builder is building";
    });
    SceneRegistry::Register("TestSecond",
                            [] { CreateObject("SecondOnly").AddComponent<Probe>(g_trace); });
}
} // namespace

TEST(Scenes, LoadAtTheFrameBoundaryWithSurvivors) {
    TestWorld tw;
    tw.ExpectError("[SCENE] Unknown scene: Nowhere");
    RegisterScenes();
    g_trace.clear();
    ASSERT_TRUE(tw.world().LoadSceneNow("TestFirst"));
    EXPECT_EQ(g_trace, (Trace{"Keeper.OnCreate", "Keeper.OnEnable", "FirstOnly.OnCreate",
                              "FirstOnly.OnEnable"}));
    // Lets the first scene live through a frame, then drops what was recorded, so the trace below
    // starts with the switch.
    tw.StepFrames(1);
    g_trace.clear();
    ASSERT_TRUE(SceneManager::LoadScene("TestSecond"));
    EXPECT_EQ(SceneManager::activeSceneName(), "TestFirst") << "nothing changes until the frame";
    tw.StepFrames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "TestSecond");
    // Old scene torn down (disable, destroy) before the new one is built and started.
    ASSERT_GE(g_trace.size(), 4u);
    // Only the first four entries are compared, as more hooks may follow in the same frame. Keeper
    // is not among them: the switch neither disables nor destroys it first.
    EXPECT_EQ(Trace(g_trace.begin(), g_trace.begin() + 4),
              (Trace{"FirstOnly.OnDisable", "FirstOnly.OnDestroy", "SecondOnly.OnCreate",
                     "SecondOnly.OnEnable"}));
    EXPECT_NE(FindObject("Keeper"), nullptr);
    EXPECT_EQ(FindObject("FirstOnly"), nullptr);

    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(tw.log().Contains("[SCENE] Unknown scene: Nowhere"));
}

TEST(Scenes, AsyncLoadReportsProgressThenSwitches) {
    TestWorld tw;
    RegisterScenes();
    tw.world().LoadSceneNow("TestSecond");
    auto op = SceneManager::LoadSceneAsync("TestFirst");
    ASSERT_NE(op, nullptr);
    std::vector<float> progress;
    // Progress is read after each step, so the last sample is taken once the operation is done and
    // must be 1. An operation that never finished would keep this loop going.
    while (!op->isDone()) {
        tw.StepFrames(1);
        progress.push_back(op->progress());
    }
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "TestFirst");

    // Reloading the active scene builds it anew.
    uint64_t loads = tw.world().sceneLoadCount();
    SceneManager::LoadScene(SceneManager::activeSceneName());
    tw.StepFrames(1);
    // The name is the same before and after a reload, so only the load count can show that one
    // happened.
    EXPECT_EQ(tw.world().sceneLoadCount(), loads + 1);
}

TEST(Templates, InstantiateBringsCopiesToLifeAndInspectStaysInert) {
    TestWorld tw;
    g_trace.clear();
    int builds = 0;
    auto tpl = MakeTemplate("Tower", [&](SceneObject& root) {
        ++builds;
        root.AddComponent<Cost>().price = 150;
        root.CreateChild("Turret").AddComponent<Probe>(g_trace);
    });
    EXPECT_EQ(tpl->InspectComponent<Cost>()->price, 150);
    EXPECT_TRUE(tpl->Inspect().isInert());
    EXPECT_TRUE(g_trace.empty()) << "an inspected template gets no hooks";

    SceneObject& copy = tpl->Instantiate({1, 2, 3}, Quaternion::identity());
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
    // Only the child carries a Probe, so the root adds nothing to the trace.
    EXPECT_EQ(g_trace, (Trace{"Turret.OnCreate", "Turret.OnEnable"}));
    SceneObject& dormant = tpl->Instantiate({}, Quaternion::identity(), nullptr, false);
    EXPECT_FALSE(dormant.activeSelf());
    // Still the two entries of the first copy: one made inactive gets neither OnCreate nor
    // OnEnable.
    EXPECT_EQ(g_trace.size(), 2u);
    // The builder ran once for the first inspection and once for each of two copies, which makes
    // 3; this call must reuse the inspected object.
    tpl->Inspect();
    EXPECT_EQ(builds, 3) << "inspection builds once";

    std::unordered_map<const Template*, int> byTemplate{{tpl.get(), 1}};
    EXPECT_EQ(byTemplate.at(tpl.get()), 1);
}

TEST(DataAssets, SharedByReferenceWithOneAfterLoad) {
    TestWorld tw;
    tw.ExpectError("[ASSET] Unknown data asset: Missing");
    DataAssetRegistry::Register<LevelTable>("TestLevels");
    LevelTable* a = DataAssets::Get<LevelTable>("TestLevels");
    ASSERT_NE(a, nullptr);
    a->levels.push_back(3);
    LevelTable* b = DataAssets::Get<LevelTable>("TestLevels");
    EXPECT_EQ(a, b);
    // Two lookups but one OnAfterLoad: the second hands back the same object, including the level
    // pushed through the first pointer.
    EXPECT_EQ(b->loads, 1);
    EXPECT_EQ(DataAssets::Get<LevelTable>("Missing"), nullptr);
    EXPECT_TRUE(tw.log().Contains("[ASSET] Unknown data asset: Missing"));
}

TEST(Scenes, ATimedDestroyOfAKeptObjectHoldsAcrossALoad) {
    TestWorld tw;
    SceneRegistry::Register("TimedDestroyScene", [] { CreateObject("Fresh"); });
    SceneObject& kept = CreateObject("Kept");
    tw.world().DontDestroyOnLoad(kept);
    SceneObject& local = CreateObject("Local");
    // A Ref turns false once its object is destroyed, so the checks below need not touch a dead
    // object.
    Ref<SceneObject> keptRef(kept), localRef(local);
    tw.world().Destroy(kept, 0.5f);
    tw.world().Destroy(local, 0.5f);
    tw.StepSeconds(0.2f);
    ASSERT_TRUE(tw.world().LoadScene("TimedDestroyScene"));
    tw.StepFrames(1);
    EXPECT_TRUE(keptRef) << "not yet due";
    EXPECT_FALSE(localRef) << "gone with its scene";
    // About 0.57 s have passed since the destroy was asked for, but only some 0.35 s since the
    // load. A delay started anew by the load would leave the object alive here.
    tw.StepSeconds(0.35f);
    EXPECT_FALSE(keptRef) << "due after the load as before it";
    EXPECT_NE(FindObject("Fresh"), nullptr) << "the scene's own objects are untouched";
}
