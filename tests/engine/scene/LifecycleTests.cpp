/*
 * Pins down the order in which a world runs its systems, component hooks and routines, and when
 * objects wake, start and go. Probes and systems append a word to a shared Trace; a test clears
 * it, steps the world and compares the whole list, so an extra or missing call fails as surely as
 * a wrong order. The Trace is declared before the TestWorld, because tearing the world down still
 * runs hooks that write to it. The later tests cover lookups, the hooks a type is walked for, and
 * the places of systems.
 */
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Find.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/WorldSystem.h"
#include "engine/time/Time.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Records the system phases next to the component hooks.
struct TraceSystem : WorldSystem {
    // Every hook writes through this pointer unchecked, so a test sets it before the first Step.
    Trace* trace = nullptr;
    void SampleInput() override { trace->push_back("input"); }
    void FixedAnimate(float) override { trace->push_back("fixedAnimate"); }
    void FixedSimulate(float) override { trace->push_back("physics"); }
    void FrameNavigate(float) override { trace->push_back("navigate"); }
    void FrameAnimate(float) override { trace->push_back("animate"); }
    void Draw() override { trace->push_back("draw"); }
    void OnSceneUnloading() override { trace->push_back("unloading"); }
    void OnSceneLoaded() override { trace->push_back("loaded"); }
};

class RoutineProbe : public Probe {
public:
    using Probe::Probe;
    Trace* trace = nullptr;
    // Records twice a frame, once after Update and once after the draw step. It waits before it
    // writes, so starting it adds nothing to the trace. The loop has no end of its own and holds
    // the trace by reference, so the trace must outlive the routine.
    static Routine Loop(Trace& t) {
        for (;;) {
            co_await NextFrame{};
            t.push_back("routine");
            co_await EndOfFrame{};
            t.push_back("endOfFrame");
        }
    }
    // Waits once, writes once and is over, so its entry appears only in the frame with the first
    // fixed step.
    static Routine AfterFixedStep(Trace& t) {
        co_await NextFixedStep{};
        t.push_back("afterFixedStep");
    }
};

// What the preference file on disk holds for a key, read as text.
bool SavedOnDisk(const TestWorld& tw, const std::string& key) {
    // If the file does not exist yet the stream fails to open, the text stays empty and the answer
    // is false.
    std::ifstream in(tw.dataFolder() / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find(key) != std::string::npos;
}

} // namespace

// One frame, step by step, as the world header documents it.
TEST(FrameOrder, OneFrameRunsEveryStepInOrder) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    tw.world().GetSystem<TraceSystem>().trace = &trace;
    SceneObject& a = CreateObject("A");
    auto& probe = a.AddComponent<RoutineProbe>(trace);
    probe.StartRoutine(RoutineProbe::Loop(trace));
    probe.StartRoutine(RoutineProbe::AfterFixedStep(trace));
    SceneObject& doomed = CreateObject("D");
    auto& doomedProbe = doomed.AddComponent<Probe>(trace);
    // The last deferred destroy changes a preference: the flush after it still writes it.
    doomedProbe.onDestroy = [&] {
        // Looks before it sets, so "not flushed" shows that the key was not on disk yet. Only a
        // flush that comes after this hook can write it, and the check after the step relies on
        // that.
        trace.push_back(SavedOnDisk(tw, "DestroyedThisFrame") ? "flushed early" : "not flushed");
        Prefs().SetInt("DestroyedThisFrame", 1);
    };
    EXPECT_EQ(trace, (Trace{"A.OnCreate", "A.OnEnable", "D.OnCreate", "D.OnEnable"}));
    trace.clear();

    // Only marks D. It never started, so the trace shows no D.Start, and its two closing hooks
    // come after endOfFrame.
    Destroy(doomed);
    tw.world().Step(0.02f); // exactly one fixed step
    // D is pending destruction: it gets no further hooks until it goes at the end.
    EXPECT_EQ(trace,
              (Trace{"input", "A.Start", "A.FixedUpdate", "fixedAnimate", "physics",
                     "afterFixedStep", "navigate", "A.Update", "routine", "animate", "A.LateUpdate",
                     "draw", "endOfFrame", "D.OnDisable", "D.OnDestroy", "not flushed"}));
    EXPECT_TRUE(SavedOnDisk(tw, "DestroyedThisFrame")) << "the frame ends with the flush";

    // A scene switch comes right after time advances: the old scene goes, the new one is built
    // and brought to life, then the frame goes on as usual.
    SceneRegistry::Register("FrameOrderScene", [&] {
        // The frame number in the entry shows in which frame the scene is built: one after the
        // frame in which LoadScene was called.
        trace.push_back("build at frame " + std::to_string(Time::frameCount()));
        CreateObject("S").AddComponent<Probe>(trace);
    });
    const auto frame = Time::frameCount();
    // Only asks for the switch. The trace is cleared after this call and still begins with
    // "unloading", so the old scene goes during the next Step.
    ASSERT_TRUE(tw.world().LoadScene("FrameOrderScene"));
    trace.clear();
    // The previous step used up its 0.02 s, and 0.01 s is too little for another fixed step; hence
    // no FixedUpdate or physics entries.
    tw.world().Step(0.01f); // no fixed step
    EXPECT_EQ(trace, (Trace{"unloading", "A.OnDisable", "A.OnDestroy",
                            "build at frame " + std::to_string(frame + 1), "S.OnCreate",
                            "S.OnEnable", "loaded", "input", "S.Start", "navigate", "S.Update",
                            "animate", "S.LateUpdate", "draw"}));
}

TEST(Lifecycle, ObjectsMadeDuringAFrameAreUpdatedFromTheNextFrame) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    SceneObject& spawner = CreateObject("S");
    auto& p = spawner.AddComponent<Probe>(trace);
    bool spawned = false;
    // The flag limits this to one spawn; otherwise each frame would add another N and the trace
    // would not match.
    p.onUpdate = [&] {
        if (spawned)
            return;
        spawned = true;
        CreateObject("N").AddComponent<Probe>(trace);
    };
    tw.StepFrames(1);
    trace.clear();
    // N was made in the Update of the frame before, whose entries were cleared. Now its Start
    // comes before all other hooks, even the fixed step, and from there on it follows S in each
    // walk.
    tw.StepFrames(1);
    EXPECT_EQ(trace, (Trace{"N.Start", "S.FixedUpdate", "N.FixedUpdate", "S.Update", "N.Update",
                            "S.LateUpdate", "N.LateUpdate"}));
}

TEST(Lifecycle, ActivationRunsCreateOnceAndStartBeforeFirstUpdate) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    SceneObject& parent = CreateObject("P");
    SceneObject& child = CreateObject("C", &parent.transform());
    {
        // While the scope is open nothing wakes, so the child can be switched off and given its
        // probe without a hook running.
        World::BuildScope scope(tw.world());
        child.SetActive(false);
        child.AddComponent<Probe>(trace);
    }
    EXPECT_TRUE(trace.empty()) << "an inactive object stays dormant";
    child.SetActive(true);
    EXPECT_EQ(trace, (Trace{"C.OnCreate", "C.OnEnable"}));
    // Switching the parent off reaches the child's activeInHierarchy but leaves its own activeSelf
    // alone, so the child comes back with the parent.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    tw.StepFrames(1);
    // Enabled twice, but created and started once. Start waits for the frame and comes right
    // before the first Update.
    EXPECT_EQ(trace, (Trace{"C.OnCreate", "C.OnEnable", "C.OnDisable", "C.OnEnable", "C.Start",
                            "C.Update", "C.LateUpdate"}));
}

TEST(Lifecycle, ALiveObjectChangedInsideABuildScopeWakesWhenTheScopeCloses) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    SceneObject& live = CreateObject("L");
    SceneObject& dormant = CreateObject("D");
    dormant.AddComponent<Probe>(trace);
    dormant.SetActive(false);
    auto& running = CreateObject("R").AddComponent<Probe>(trace);
    auto& later = CreateObject("E").AddComponent<Probe>(trace, "E");
    // Switches off the component, not its object, so that both ways of sleeping are covered, this
    // one and the inactive object D.
    later.SetEnabled(false);
    trace.clear();
    {
        World::BuildScope scope(tw.world());
        // This probe is new, so it gets OnCreate and OnEnable when the scope closes. Those of D
        // and E were created earlier and get OnEnable only.
        live.AddComponent<Probe>(trace);
        dormant.SetActive(true);
        later.SetEnabled(true);
        EXPECT_TRUE(trace.empty()) << "nothing wakes while the scope is open";
        running.sceneObject().SetActive(false);
        EXPECT_EQ(trace, (Trace{"R.OnDisable"})) << "going to sleep does not wait";
    }
    EXPECT_EQ(trace,
              (Trace{"R.OnDisable", "L.OnCreate", "L.OnEnable", "D.OnEnable", "E.OnEnable"}));
}

TEST(Lifecycle, DestroyedInsideItsOwnCreationGetsNoFurtherHooks) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    SceneObject* made = nullptr;
    {
        World::BuildScope scope(tw.world());
        made = &CreateObject("X");
        auto& first = made->AddComponent<Probe>(trace, "first");
        made->AddComponent<Probe>(trace, "second");
        // Destroys the object while its first component is being created. The second has not had
        // its OnCreate yet and so hears nothing at all; the first was never enabled, so it gets
        // OnDestroy without OnDisable.
        first.onCreate = [&] { Destroy(*made); };
    }
    tw.StepFrames(2);
    // Destruction pairs with creation: only the component that was created hears of it.
    EXPECT_EQ(trace, (Trace{"first.OnCreate", "first.OnDestroy"}));
}

TEST(Lifecycle, DestroyVariantsAndRefs) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    SceneObject& root = CreateObject("R");
    SceneObject& child = CreateObject("K", &root.transform());
    auto& rootProbe = root.AddComponent<Probe>(trace);
    child.AddComponent<Probe>(trace);
    Ref<SceneObject> rootRef(root);
    Ref<Probe> childProbe(child.GetComponent<Probe>());
    tw.StepFrames(1);
    trace.clear();

    // A component alone, after a delay.
    Destroy(rootProbe, 0.1f);
    // After 0.05 s the delay of 0.1 s is still running; the next step brings the total to 0.15 s
    // and the component goes, while its object stays.
    tw.StepSeconds(0.05f);
    EXPECT_EQ(root.GetComponent<Probe>(), &rootProbe);
    tw.StepSeconds(0.1f);
    EXPECT_EQ(root.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(rootRef);

    // The whole object, deferred: still there for the rest of the frame, children included.
    trace.clear();
    Destroy(root);
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(root.isPendingDestroy());
    EXPECT_TRUE(child.isPendingDestroy());
    tw.StepFrames(1);
    EXPECT_FALSE(rootRef);
    // The child went with its parent although only the parent was destroyed by name. Its Ref is
    // empty now but still remembers that it was set.
    EXPECT_FALSE(childProbe);
    EXPECT_TRUE(childProbe.wasSet());
    EXPECT_EQ(trace, (Trace{"K.OnDisable", "K.OnDestroy"})) << "no update once pending";

    // DestroyImmediate: hooks now.
    SceneObject& now = CreateObject("I");
    now.AddComponent<Probe>(trace);
    Ref<SceneObject> nowRef(now);
    trace.clear();
    // No frame is stepped before the checks, so the hooks must have run and the Ref emptied inside
    // this call.
    DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    EXPECT_EQ(trace, (Trace{"I.OnDisable", "I.OnDestroy"}));
}

TEST(Lifecycle, AnExceptionInAHookIsLoggedAndPlayContinues) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    tw.ExpectError("[ENGINE] Update of Thrower (Engine::Testing::Probe) threw: boom");
    auto& thrower = CreateObject("Thrower").AddComponent<Probe>(trace);
    // Throws in both frames, and the error is counted twice: the component is not switched off
    // after the first one.
    thrower.onUpdate = [] { throw std::runtime_error("boom"); };
    CreateObject("Next").AddComponent<Probe>(trace);
    tw.StepFrames(2);
    EXPECT_EQ(tw.log().Count("Update of Thrower (Engine::Testing::Probe) threw: boom"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Next.Update"), 2);
}

TEST(Lookups, ByTypeNameTagAndHierarchy) {
    Trace trace; // outlives the world, whose end still runs hooks
    TestWorld tw;
    SceneObject& a = CreateObject("A");
    SceneObject& b = CreateObject("B", &a.transform());
    SceneObject& c = CreateObject("C", &b.transform());
    c.tag = "Player";
    auto& pc = c.AddComponent<Probe>(trace);
    // The probe sits two levels below A, so the search goes deeper than direct children. The
    // upward search on the next line starts with the object itself, which is why C finds its own
    // probe.
    EXPECT_EQ(a.GetComponentInChildren<Probe>(), &pc);
    EXPECT_EQ(c.GetComponentInParent<Probe>(), &pc);
    EXPECT_EQ(b.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), &pc);
    EXPECT_EQ(FindWithTag("Player"), &c);
    // A path is followed from the root object down; a bare name, as on the next line, finds a
    // nested object too.
    EXPECT_EQ(FindObject("A/B/C"), &c);
    EXPECT_EQ(FindObject("C"), &c);
    // C is still active itself but no longer in the hierarchy, so lookups by type pass over it
    // unless asked to include inactive objects.
    b.SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(a.GetComponentInChildren<Probe>(true), &pc);
}

namespace {
struct Counts {
    int fixed = 0, update = 0, late = 0;
};
struct Quiet : Component {};
struct PublicUpdate : Component {
    Counts* counts = nullptr;
    void Update() override { ++counts->update; }
};
class PrivateLate : public Component {
public:
    Counts* counts = nullptr;

private:
    // Private here, but still an override that a call through the base class reaches. Code that
    // tests a type for overrides must cope with a member it may not name from outside.
    void LateUpdate() override { ++counts->late; }
};
// Declares no hook itself, yet must be walked for Update because it inherits an override.
struct InheritsUpdate : PublicUpdate {};
// Is walked for two hooks: the Update it inherits from two levels up and its own FixedUpdate.
struct AddsFixed : InheritsUpdate {
protected:
    void FixedUpdate() override { ++counts->fixed; }
};
template <class T> void AddCounted(Counts& counts) {
    // The pointer is set only after the component exists, which is early enough because the hooks
    // using it run no sooner than the next Step.
    CreateObject("C").AddComponent<T>().counts = &counts;
}
} // namespace

// The walks skip types that keep a hook's empty default; every override, however declared,
// is still called.
TEST(FrameWalks, OnlyTypesThatOverrideAHookAreWalkedForIt) {
    TestWorld tw;
    Counts counts;
    CreateObject("Q").AddComponent<Quiet>();
    AddCounted<PublicUpdate>(counts);
    AddCounted<PrivateLate>(counts);
    AddCounted<InheritsUpdate>(counts);
    AddCounted<AddsFixed>(counts);
    World& w = tw.world();
    // Update is overridden in PublicUpdate, InheritsUpdate and AddsFixed, which makes 3; the other
    // two hooks have one type each, and Quiet is in no walk. The lengths are right before any
    // frame has run.
    EXPECT_EQ(w.frameWalkLength(FrameHook::Update), 3u);
    EXPECT_EQ(w.frameWalkLength(FrameHook::LateUpdate), 1u);
    EXPECT_EQ(w.frameWalkLength(FrameHook::FixedUpdate), 1u);
    w.Step(0.02f); // one fixed step
    EXPECT_EQ(counts.update, 3);
    EXPECT_EQ(counts.late, 1);
    EXPECT_EQ(counts.fixed, 1);
}

namespace {
// Each pair of arguments makes a type of its own, so GetSystem treats the three used below as
// separate systems.
template <SystemOrder Place, char Name> struct PlacedSystem : WorldSystem {
    static constexpr SystemOrder k_Order = Place;
    Trace* trace = nullptr;
    void Draw() override { trace->push_back(std::string(1, Name)); }
};
// Has no k_Order, and in the test it draws after all the placed systems.
struct UnplacedSystem : WorldSystem {
    Trace* trace = nullptr;
    void Draw() override { trace->push_back("game"); }
};
} // namespace

TEST(FrameOrder, SystemsRunInTheirPlacesNotInTheOrderOfFirstUse) {
    Trace trace;
    TestWorld tw;
    World& w = tw.world();
    // The systems are first used in the order game, d, i, u, which differs from the expected i, u,
    // d, game, so running them by first use would fail.
    w.GetSystem<UnplacedSystem>().trace = &trace;
    w.GetSystem<PlacedSystem<SystemOrder::Desktop, 'd'>>().trace = &trace;
    w.GetSystem<PlacedSystem<SystemOrder::Input, 'i'>>().trace = &trace;
    w.GetSystem<PlacedSystem<SystemOrder::UI, 'u'>>().trace = &trace;
    w.Step(0.01f);
    EXPECT_EQ(trace, (Trace{"i", "u", "d", "game"}));
}
