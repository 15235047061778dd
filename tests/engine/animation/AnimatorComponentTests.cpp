// The Animator and Animation components in a world: behaviour callbacks, event handlers, root
// motion delivery, update modes and the inactive object.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/RootMotionReceiver.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using Engine::Testing::TestWorld;
using Lines = std::vector<std::string>;

namespace {

// Seconds per simulated frame. Sixty of them make one second, which is what turns frame counts
// into distances and clip times in the checks below.
constexpr float k_Frame = TestWorld::k_Frame;

// Writes one line per callback as "label what". The overloads that take a controller add a "+", so
// the trace shows both which form ran and in what order. Behaviours on different states, and on
// both animators of the test, append to one list they do not own, so that list has to outlive the
// last callback.
struct TraceBehaviour : StateMachineBehaviour {
    TraceBehaviour(std::string l, Lines* o) : label(std::move(l)), out(o) {}
    std::string label;
    Lines* out;
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { Add("enter"); }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int,
                      const AnimatorController&) override {
        Add("enter+");
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { Add("update"); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int,
                       const AnimatorController&) override {
        Add("update+");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { Add("exit"); }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int, const AnimatorController&) override {
        Add("exit+");
    }
    void Add(const char* what) { out->push_back(label + " " + what); }
};

// Overriding one OnStateUpdate would hide the base's other overload from name lookup, hence the
// using-declaration. Just the form without a controller throws here.
struct ThrowingBehaviour : StateMachineBehaviour {
    using StateMachineBehaviour::OnStateUpdate;
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override {
        throw std::runtime_error("broken behaviour");
    }
};

ClipPtr Clip(const char* name, float length = 1, bool loop = true) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// The throwing behaviour is placed before the tracing one on A, so a trace of A's updates proves
// that the exception did not stop the behaviours after it. The fade lasts 1.5 frames: the first
// frame brings it to 2/3 and the second completes it, with no dependence on how whole frames
// round.
AnimatorControllerPtr TwoStates(Lines* out) {
    AnimatorControllerBuilder b("TwoStates");
    b.AddTrigger("Go");
    LayerBuilder layer = b.AddLayer("Base Layer");
    StateBuilder a = layer.AddState("A", Clip("A"))
                         .AddBehaviour<ThrowingBehaviour>()
                         .AddBehaviour<TraceBehaviour>("a", out);
    StateBuilder s = layer.AddState("B", Clip("B")).AddBehaviour<TraceBehaviour>("b", out);
    a.AddTransition(s).If("Go").Duration(1.5f * k_Frame);
    return b.Build();
}

} // namespace

TEST(Animator, BehavioursGetBothFormsAndNoUpdatesWhileInactive) {
    TestWorld tw;
    // Announced up front because ThrowingBehaviour raises this error as soon as A updates.
    tw.ExpectError("[ENGINE] OnStateUpdate of a state behaviour threw: broken behaviour");
    Lines out;
    SceneObject& hero = tw.world().CreateObject("Hero");
    Animator& animator = hero.AddComponent<Animator>(TwoStates(&out));
    SceneObject& other = tw.world().CreateObject("Other");
    Animator& second = other.AddComponent<Animator>(TwoStates(&out));
    // Disabled before the first step, so the shared list receives lines from hero's animator alone
    // although both would write to it.
    second.SetEnabled(false);

    tw.StepFrames(1);
    EXPECT_EQ(out, (Lines{"a enter", "a enter+", "a update", "a update+"}));
    EXPECT_TRUE(tw.log().Contains("OnStateUpdate of a state behaviour threw: broken behaviour"));
    out.clear();
    animator.SetTrigger("Go");
    tw.StepFrames(2);
    // First frame of the fade: B is entered, then both states update, source before destination.
    // Second frame: the fade completes, A exits and B updates alone.
    EXPECT_EQ(out, (Lines{"b enter", "b enter+", "a update", "a update+", "b update", "b update+",
                          "a exit", "a exit+", "b update", "b update+"}));

    out.clear();
    hero.SetActive(false);
    tw.StepFrames(3);
    EXPECT_EQ(out, Lines{}) << "no update while the object is inactive";
    // Play takes effect at once even on an inactive object: exit and enter arrive without a step.
    // After reactivation the next frame therefore brings just updates, with no second enter.
    animator.Play("A");
    EXPECT_EQ(out, (Lines{"b exit", "b exit+", "a enter", "a enter+"}));
    out.clear();
    hero.SetActive(true);
    tw.StepFrames(1);
    EXPECT_EQ(out, (Lines{"a update", "a update+"}));

    // The lookup matches derived types too: one TraceBehaviour on each of A and B makes 2, and
    // asking for the base class adds the throwing one for 3.
    EXPECT_EQ(animator.GetBehaviours<TraceBehaviour>().size(), 2u);
    EXPECT_EQ(animator.GetBehaviours<StateMachineBehaviour>().size(), 3u);
    EXPECT_NE(animator.GetBehaviours<TraceBehaviour>()[0],
              second.GetBehaviours<TraceBehaviour>()[0])
        << "each animator has its own instances";
}

namespace {
class Receiver : public Component {
public:
    Lines heard;
    // The component passes itself as the handler's owner. The lambda captures this, so the
    // registration has to end with the component; the test relies on that when it destroys both
    // receivers and expects the event to count as unheard.
    void Listen(Animator& animator) {
        animator.AddEventHandler(*this, "Hit", [this](const AnimationEvent& e) {
            heard.push_back(e.functionName + " " + std::to_string(e.intParameter) + " " +
                            e.stringParameter);
        });
    }
};
} // namespace

TEST(Animator, EventsReachLiveHandlersAndAMissingReceiverIsLoggedOnce) {
    TestWorld tw;
    tw.ExpectError("[ANIMATION] Animation event 'Hit' on Hero has no receiver");
    auto clip = std::make_shared<AnimationClip>("Swing", 0.25f, true);
    AnimationEvent hit;
    // Normalised time, so the event sits 0.125 s into the 0.25 s clip and is crossed once per
    // cycle.
    hit.normalizedTime = 0.5f;
    hit.functionName = "Hit";
    hit.intParameter = 3;
    hit.stringParameter = "left";
    clip->AddEvent(hit);
    AnimatorControllerBuilder b("Events");
    b.AddLayer("Base Layer").AddState("Swing", clip);
    SceneObject& hero = tw.world().CreateObject("Hero");
    Animator& animator = hero.AddComponent<Animator>(b.Build());
    Receiver& first = hero.AddComponent<Receiver>();
    Receiver& second = hero.AddComponent<Receiver>();
    first.Listen(animator);
    second.Listen(animator);

    // One full cycle: both handlers hear the same event once, since a second registration for a
    // name adds to the first instead of replacing it.
    tw.StepSeconds(0.25f);
    EXPECT_EQ(first.heard, (Lines{"Hit 3 left"}));
    EXPECT_EQ(second.heard, (Lines{"Hit 3 left"}));

    DestroyImmediate(first);
    DestroyImmediate(second);
    tw.StepSeconds(1.0f); // four more swings, nobody listens
    // The unheard event recurs with each swing, yet the message is logged once, which keeps a
    // looping clip from flooding the log.
    EXPECT_EQ(tw.log().Count("Animation event 'Hit' on Hero has no receiver"), 1);
}

namespace {
// Takes over root motion by implementing RootMotionReceiver. The animator pointer must be set
// before the first step, because OnAnimatorMove dereferences it without a check.
class Mover : public Component, public RootMotionReceiver {
public:
    Animator* animator = nullptr;
    Vector3 total;
    int calls = 0;

protected:
    void OnAnimatorMove() override {
        ++calls;
        total += animator->deltaPosition();
    }
};
} // namespace

// Root motion goes to an OnAnimatorMove receiver when the object has one; otherwise it moves
// the object when applyRootMotion is set. Deltas are in world space.
TEST(Animator, RootMotionDelivery) {
    struct Case {
        bool receiver, apply;
        float expectedObjectX;
    };
    // Without a receiver, applyRootMotion decides whether the object moves 1 unit or stays. With a
    // receiver the object stays at 0 even though the flag is set, so the receiver has precedence.
    for (const Case c : {Case{false, true, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
        TestWorld tw;
        auto walk = std::make_shared<AnimationClip>("Walk", 1.0f, true);
        walk->SetRootMotion({0, 0, 1}, 0);
        AnimatorControllerBuilder b("Walk");
        b.AddLayer("Base Layer").AddState("Walk", walk);
        SceneObject& hero = tw.world().CreateObject("Hero");
        hero.transform().SetRotation(Quaternion::AngleAxis(90, Vector3::up())); // facing +X
        Animator& animator = hero.AddComponent<Animator>(b.Build());
        animator.applyRootMotion = c.apply;
        Mover* mover = nullptr;
        if (c.receiver) {
            mover = &hero.AddComponent<Mover>();
            mover->animator = &animator;
        }
        tw.StepFrames(60);
        EXPECT_NEAR(hero.transform().position().x, c.expectedObjectX, 1e-3)
            << "receiver " << c.receiver << ", apply " << c.apply;
        // The velocity is reported in all three cases, including the one where nothing consumes
        // the motion.
        EXPECT_NEAR(animator.velocity().x, 1.0f, 1e-3);
        if (mover) {
            EXPECT_EQ(mover->calls, 60);
            // The clip moves along its own +Z, while the sum lies on X with Z near 0: the delta
            // has already been turned by the object's 90 degree rotation.
            EXPECT_NEAR(mover->total.x, 1.0f, 1e-3);
            EXPECT_NEAR(mover->total.z, 0.0f, 1e-3);
        }
    }
}

TEST(Animator, UpdateModes) {
    struct Case {
        AnimatorUpdateMode mode;
        float timeScale;
        float expected; // normalised time after 0.5 s of frames
    };
    // At scale 1 the three modes agree. At scale 0 Normal and AnimatePhysics stand still, and
    // UnscaledTime still advances by 0.5.
    const Case cases[] = {
        {AnimatorUpdateMode::Normal, 1, 0.5f},       {AnimatorUpdateMode::AnimatePhysics, 1, 0.5f},
        {AnimatorUpdateMode::UnscaledTime, 1, 0.5f}, {AnimatorUpdateMode::Normal, 0, 0},
        {AnimatorUpdateMode::AnimatePhysics, 0, 0},  {AnimatorUpdateMode::UnscaledTime, 0, 0.5f},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        AnimatorControllerBuilder b("Modes");
        // The clip is 1 s long, so normalised time reads directly as seconds played.
        b.AddLayer("Base Layer").AddState("Loop", Clip("Loop"));
        Animator& animator = tw.world().CreateObject("Icon").AddComponent<Animator>(b.Build());
        animator.updateMode = c.mode;
        Time::SetTimeScale(c.timeScale);
        tw.StepFrames(30);
        // The tolerance is slightly more than one frame (1/60 s, about 0.017), so a mode may lag
        // or lead by a single frame.
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, c.expected, 0.021f)
            << int(c.mode) << " at time scale " << c.timeScale;
    }
}

TEST(Animation, PlaysNamedClipsAndDeliversTheEndEvent) {
    TestWorld tw;
    tw.ExpectError("[ANIMATION] Animation on Panel has no clip 'Hide'");
    auto show = std::make_shared<AnimationClip>("Show", 0.5f, false);
    // Normalised time 1 is the very end of the clip, the edge where an event could be lost when
    // playback stops.
    show->AddEvent(1.0f, "ShowEnd");
    auto glow = std::make_shared<AnimationClip>("Glow", 0.3f, true);
    SceneObject& panel = tw.world().CreateObject("Panel");
    Animation& animation = panel.AddComponent<Animation>();
    animation.playAutomatically = false;
    animation.AddClip(show);
    // The second argument registers the clip under another name, so it is played as "Pulse" and
    // not as "Glow".
    animation.AddClip(glow, "Pulse");
    int ends = 0;
    Receiver& owner = panel.AddComponent<Receiver>();
    animation.AddEventHandler(owner, "ShowEnd", [&](const AnimationEvent&) { ++ends; });

    EXPECT_FLOAT_EQ(animation.GetClip("Show")->length(), 0.5f);
    // An unknown name is reported through the return value and the log, and playback can still be
    // started afterwards.
    EXPECT_FALSE(animation.Play("Hide"));
    EXPECT_TRUE(tw.log().Contains("has no clip 'Hide'"));

    EXPECT_TRUE(animation.Play("Show"));
    tw.StepSeconds(0.25f);
    EXPECT_TRUE(animation.IsPlaying("Show"));
    // 0.25 + 0.3 = 0.55 s passes the 0.5 s length: the clip stops by itself and its end event has
    // fired once.
    tw.StepSeconds(0.3f);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(ends, 1);

    // Jumping to the end finishes on the next frame, end event included.
    animation.Play("Show");
    animation.GetState("Show")->SetNormalizedTime(1);
    tw.StepFrames(1);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(ends, 2);

    animation.Play("Pulse");
    // One second is more than three cycles of the 0.3 s clip.
    tw.StepSeconds(1.0f);
    EXPECT_TRUE(animation.IsPlaying("Pulse")) << "a looping clip plays on";
}
