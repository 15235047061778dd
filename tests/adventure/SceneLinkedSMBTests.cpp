// The finer state hooks as a real animator drives them: enter, the entering transition, the
// first settled frame, settled frames, the leaving transition and exit, each in both forms.

#include "adventure/SceneLinkedSMB.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::TestWorld;
using Lines = std::vector<std::string>;

namespace {

struct Owner : Component {};
struct Other : Component {};

struct Trace : Adventure::SceneLinkedSMB<Owner> {
    Trace(std::string l, Lines* o) : label(std::move(l)), out(o) {}
    std::string label;
    Lines* out;
    int starts = 0;

    void Add(const char* hook) { out->push_back(label + " " + hook); }
    void OnStart(Animator&) override { ++starts; }
    void OnSLStateEnter(Animator&, const StateInfo&, int) override { Add("Enter"); }
    void OnSLTransitionToStateUpdate(Animator&, const StateInfo&, int) override { Add("To"); }
    void OnSLStatePostEnter(Animator&, const StateInfo&, int) override { Add("PostEnter"); }
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override { Add("Settled"); }
    void OnSLStatePreExit(Animator&, const StateInfo&, int) override { Add("PreExit"); }
    void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&, int) override { Add("From"); }
    void OnSLStateExit(Animator&, const StateInfo&, int) override { Add("Exit"); }
    // The long forms follow each short one; one is enough to show the pairing.
    void OnSLStatePostEnter(Animator&, const StateInfo&, int, const Controller&) override {
        Add("PostEnter+");
    }
};

struct OtherTrace : Adventure::SceneLinkedSMB<Other> {};

constexpr float k_Step = 0.1f;

AnimatorControllerPtr Controller(Lines* out) {
    AnimatorControllerBuilder b("Trace");
    b.AddTrigger("Go").AddTrigger("Back");
    LayerBuilder layer = b.AddLayer("Base Layer");
    StateBuilder a = layer.AddState("A", std::make_shared<AnimationClip>("A", 1, true))
                         .AddBehaviour<Trace>("A", out)
                         .AddBehaviour<OtherTrace>();
    StateBuilder s = layer.AddState("B", std::make_shared<AnimationClip>("B", 1, true))
                         .AddBehaviour<Trace>("B", out);
    a.AddTransition(s).If("Go").Duration(2 * k_Step);
    s.AddTransition(a).If("Back").Duration(2 * k_Step);
    return b.Build();
}

struct Fixture {
    TestWorld tw;
    Lines out;
    Owner* owner = nullptr;
    Animator* animator = nullptr;
    Fixture() {
        SceneObject& o = tw.world().CreateObject("Hero");
        animator = &o.AddComponent<Animator>(Controller(&out));
        animator->SetEnabled(false); // stepped by hand
        owner = &o.AddComponent<Owner>();
        Adventure::SceneLinkedSMB<Owner>::Initialise(*animator, *owner);
    }
    Lines Step(int n = 1) {
        out.clear();
        for (int i = 0; i < n; ++i)
            animator->Step(k_Step);
        return out;
    }
};

} // namespace

TEST(SceneLinkedSMB, HooksFollowTheStateThroughBothTransitions) {
    Fixture f;
    EXPECT_EQ(f.Step(), (Lines{"A Enter", "A PostEnter", "A PostEnter+"}));
    EXPECT_EQ(f.Step(), (Lines{"A Settled"}));

    f.animator->SetTrigger("Go");
    // The cross-fade takes one update: B enters, A leaves (PreExit once), then A exits and B
    // has its first settled frame.
    EXPECT_EQ(f.Step(2), (Lines{"B Enter", "A PreExit", "A From", "B To", "A Exit", "B PostEnter",
                                "B PostEnter+"}));
    EXPECT_EQ(f.Step(2), (Lines{"B Settled", "B Settled"}));
}

TEST(SceneLinkedSMB, ReEntryResetsTheFlagsAndInactiveObjectsGetNoUpdates) {
    Fixture f;
    f.Step(2);
    f.animator->SetTrigger("Go");
    f.Step(4);
    f.animator->SetTrigger("Back");
    Lines back = f.Step(4);
    // A enters again and gets a fresh first frame; B's leaving shows one PreExit.
    EXPECT_EQ(std::count(back.begin(), back.end(), "A PostEnter"), 1);
    EXPECT_EQ(std::count(back.begin(), back.end(), "B PreExit"), 1);
    EXPECT_EQ(std::count(back.begin(), back.end(), "B Exit"), 1);

    f.animator->sceneObject().SetActive(false);
    EXPECT_TRUE(f.Step(3).empty());
}

TEST(SceneLinkedSMB, InitialiseLinksOnlyBehavioursOfItsComponentType) {
    Fixture f;
    auto traces = f.animator->GetBehaviours<Trace>();
    ASSERT_EQ(traces.size(), 2u);
    for (Trace* t : traces) {
        EXPECT_EQ(t->linkedComponent(), f.owner);
        EXPECT_EQ(t->starts, 1);
    }
    auto others = f.animator->GetBehaviours<OtherTrace>();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]->linkedComponent(), nullptr);

    Engine::DestroyImmediate(*f.owner);
    EXPECT_EQ(traces[0]->linkedComponent(), nullptr); // the link is weak
}
