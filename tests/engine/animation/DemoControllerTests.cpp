// A small controller of the kind the game's characters use (locomotion blend, a jump, an
// attack with events), run headless in a world by a component that drives it like a player.

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/RootMotionReceiver.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

AnimatorControllerPtr DemoController() {
    auto clip = [](const char* name, float length, bool loop, Vector3 velocity) {
        auto c = std::make_shared<AnimationClip>(name, length, loop);
        c->SetRootMotion(velocity, 0);
        return c;
    };
    auto walk = clip("Walk", 1.0f, true, {0, 0, 2});
    // The keys are in normalised time, so Walk and Run peak at the same phase (0, 0.5 and 1)
    // despite their different lengths.
    walk->AddCurve("FootFall", {{0, 1}, {0.25f, 0}, {0.5f, 1}, {0.75f, 0}, {1, 1}});
    auto run = clip("Run", 0.6f, true, {0, 0, 8});
    run->AddCurve("FootFall", {{0, 1}, {0.25f, 0}, {0.5f, 1}, {0.75f, 0}, {1, 1}});
    auto attack = clip("Attack", 0.8f, false, {0, 0, 0.5f});
    // In the 0.8 s clip these fall at 0.2 s and 0.44 s, both ahead of the exit at 0.9 of the clip,
    // so the attack delivers its pair of events before it fades out.
    attack->AddEvent(0.25f, "AttackStart").AddEvent(0.55f, "AttackEnd");

    AnimatorControllerBuilder b("Demo");
    b.AddFloat("ForwardSpeed").AddFloat("FootFall").AddTrigger("Jump").AddTrigger("Attack");
    LayerBuilder base = b.AddLayer("Base Layer");
    // Each threshold equals the forward speed of its clip, so the blended motion matches the
    // parameter: at 5, half of Walk's 2 and half of Run's 8 add up to 5.
    StateBuilder locomotion = base.AddState(
        "Locomotion",
        Motion::Blend1D("ForwardSpeed", {{clip("Idle", 2, true, {}), 0}, {walk, 2}, {run, 8}}));
    StateBuilder jump = base.AddState("Jump", clip("Jump", 0.6f, false, {0, 1, 3}));
    StateBuilder swing = base.AddState("Attack", attack).Tag("BlockInput");
    locomotion.AddTransition(jump).If("Jump").Duration(0.1f);
    // No condition, just an exit time: the jump leaves by itself at 0.9 * 0.6 = 0.54 s and fades
    // back over 0.1 s.
    jump.AddTransition(locomotion).ExitTime(0.9f).Duration(0.1f);
    locomotion.AddTransition(swing).If("Attack").Duration(0.05f);
    swing.AddTransition(locomotion).ExitTime(0.9f).Duration(0.15f);
    return b.Build();
}

// Stands in for a player: Update feeds the parameters and records what the animator shows, while
// the event handlers and OnAnimatorMove collect what it delivers. The test reads the public fields
// after the run.
class DemoHero : public Component, public RootMotionReceiver {
public:
    std::vector<std::string> visited;
    std::vector<std::string> events;
    Vector3 travelled;
    float maxFootFall = 0;
    bool blockedWhileAttacking = false;

protected:
    // The Animator must be on the object before this component is added, since the pointer is used
    // without a check.
    void OnCreate() override {
        m_animator = GetComponent<Animator>();
        m_animator->AddEventHandler(*this, "AttackStart",
                                    [this](const AnimationEvent&) { events.push_back("start"); });
        m_animator->AddEventHandler(*this, "AttackEnd",
                                    [this](const AnimationEvent&) { events.push_back("end"); });
    }
    void Update() override {
        ++m_frame;
        // Ramps up by 0.1 per frame to 5.9 at frame 59, passing through the Idle, Walk and Run
        // range, then settles at walking speed.
        m_animator->SetFloat("ForwardSpeed", m_frame < 60 ? float(m_frame) / 10.0f : 2.0f);
        if (m_frame == 70)
            m_animator->SetTrigger("Jump");
        // Late enough for the jump to be over: started near frame 70, it needs about 0.64 s, some
        // 39 frames, to be back in locomotion.
        if (m_frame == 120)
            m_animator->SetTrigger("Attack");
        // This is the state being left while a fade runs, so a new state is noted once its fade-in
        // completes. Comparing with the last entry turns many frames in one state into a single
        // line.
        AnimatorStateInfo info = m_animator->GetCurrentAnimatorStateInfo(0);
        for (const char* name : {"Locomotion", "Jump", "Attack"})
            if (info.IsName(name) && (visited.empty() || visited.back() != name))
                visited.push_back(name);
        if (info.IsTag("BlockInput"))
            blockedWhileAttacking = true;
        maxFootFall = std::max(maxFootFall, m_animator->GetFloat("FootFall"));
    }
    void OnAnimatorMove() override { travelled += m_animator->deltaPosition(); }

private:
    Animator* m_animator = nullptr;
    int m_frame = 0;
};

} // namespace

TEST(DemoController, IdleWalkRunJumpAndAttackRunHeadless) {
    TestWorld tw;
    SceneObject& hero = tw.world().CreateObject("Hero");
    hero.AddComponent<Animator>(DemoController());
    DemoHero& driver = hero.AddComponent<DemoHero>();
    // 240 frames are 4 s, which leaves time for the attack begun at frame 120 to end and fade back
    // to locomotion.
    tw.StepFrames(240);

    EXPECT_EQ(driver.visited, (std::vector<std::string>{"Locomotion", "Jump", "Locomotion",
                                                        "Attack", "Locomotion"}));
    EXPECT_EQ(driver.events, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(driver.blockedWhileAttacking);
    EXPECT_GT(driver.maxFootFall, 0.5f);
    EXPECT_GT(driver.travelled.z, 5.0f);
    EXPECT_GT(driver.travelled.y, 0.3f) << "the jump lifts";
    // The motion was summed in travelled, so the object itself must not have moved as well.
    EXPECT_EQ(hero.transform().position(), Vector3::zero()) << "the receiver took the motion";
    EXPECT_EQ(tw.log().CountAtLevel(LogLevel::Error), 0);
}
