/*
 * Measures how a built horse's leg, neck and tail move at four speeds and compares the gaits. Each
 * Measure call makes its own world and horse, sets the animator's speed, lets it settle and
 * samples the joints frame by frame, so no gait carries over into the next measurement.
 */
#include "content/horse/HorseBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// How far the front left leg swings over two seconds at a pace, and how often it turns back.
struct Stride {
    float swing = 0;   // degrees, highest minus lowest
    int reversals = 0; // changes of direction
    float head = 0;    // degrees the neck nods, highest minus lowest
    // Unlike the other angles this one is roll, the sideways swish about z.
    float tail = 0;
};

Stride Measure(float speed) {
    Engine::Testing::TestWorld tw;
    Content::Horse::HorseModel horse;
    Engine::Animator* animator = nullptr;
    {
        Engine::World::BuildScope scope(tw.world());
        Engine::SceneObject& root = Engine::CreateObject("Horse");
        horse = Content::Horse::BuildHorse(root, 0);
        animator = root.GetComponent<Engine::Animator>();
    }
    animator->SetFloat(Content::Horse::k_SpeedParameter, speed);
    tw.StepSeconds(1); // settle into the gait
    Engine::SceneObject* leg = horse.pose->upperLegs[0].get();
    Engine::SceneObject* neck = horse.pose->neck.get();
    Engine::SceneObject* tail = horse.pose->tail.get();
    // Angles above 180 are brought below zero so that a swing through zero stays continuous: 350
    // becomes -10, and moving from there to 10 measures 20 degrees rather than 340.
    const auto pitch = [](Engine::SceneObject* o) {
        float x = o->transform().localEulerAngles().x;
        return x > 180 ? x - 360 : x;
    };
    const auto roll = [](Engine::SceneObject* o) {
        float z = o->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    // The limits start far outside the range of angles, so the first sample replaces both.
    float lo = 1e9f, hi = -1e9f, headLo = 1e9f, headHi = -1e9f, tailLo = 1e9f, tailHi = -1e9f;
    float previous = pitch(leg), direction = 0;
    Stride s;
    for (int frame = 0; frame < 120; ++frame) {
        tw.StepFrames(1);
        const float a = pitch(leg);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
        const float d = a - previous;
        // Tiny changes are skipped and leave the direction as it was, so a pause is not a turn.
        // Angles 10, 12, 12, 11 give one reversal: +2 sets the direction, 0 is ignored, -1 turns
        // it. The first real movement only sets the direction.
        if (std::fabs(d) > 1e-3f) {
            if (direction != 0 && (d > 0) != (direction > 0))
                ++s.reversals;
            direction = d;
        }
        previous = a;
        headLo = std::min(headLo, pitch(neck));
        headHi = std::max(headHi, pitch(neck));
        tailLo = std::min(tailLo, roll(tail));
        tailHi = std::max(tailHi, roll(tail));
    }
    s.swing = hi - lo;
    s.head = headHi - headLo;
    s.tail = tailHi - tailLo;
    return s;
}

} // namespace

TEST(HorseGait, LegsMoveWithThePace) {
    const Stride idle = Measure(0);
    const Stride walk = Measure(2);
    const Stride trot = Measure(4.5f);
    const Stride gallop = Measure(8);

    EXPECT_LT(idle.swing, 1.0f) << "standing legs stay still";
    EXPECT_GT(idle.head, 2.0f) << "but the head moves";
    EXPECT_GT(idle.tail, 10.0f) << "and the tail swishes";

    EXPECT_GT(walk.swing, 25.0f);
    EXPECT_GT(trot.swing, walk.swing) << "a trot reaches further than a walk";
    EXPECT_GT(gallop.swing, trot.swing) << "a gallop further still";

    // A full leg cycle turns back twice, so three reversals mean the leg went past a single
    // forward and back swing.
    EXPECT_GE(walk.reversals, 3);
    EXPECT_GT(trot.reversals, walk.reversals) << "faster paces step more often";
    EXPECT_GT(gallop.reversals, trot.reversals);
}
