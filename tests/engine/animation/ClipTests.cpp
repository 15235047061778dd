// Clips, curves and blends on their own, and what the runtime makes of them: curve-driven
// parameters and root motion.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/math/Mathf.h"

using namespace Engine;

TEST(AnimationCurve, LinearBetweenKeysAndFlatOutside) {
    // The keys are given out of order and one has a NaN value. The curve sorts them and drops the
    // NaN key, which leaves three.
    AnimationCurve curve{{1.0f, 4.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}, {0.7f, NAN}};
    EXPECT_EQ(curve.keys().size(), 3u);
    // Between keys: 0.25 is halfway from (0, 0) to (0.5, 2) and gives 1; 0.75 is halfway from
    // (0.5, 2) to (1, 4) and gives 3. Times -1 and 2 hold the nearest end value.
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {0.25f, 1}, {0.75f, 3}, {2, 4}};
    for (auto [t, v] : cases)
        EXPECT_FLOAT_EQ(curve.Evaluate(t), v) << t;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);
}

TEST(Motion, BlendWeights) {
    auto a = std::make_shared<AnimationClip>("A");
    auto b = std::make_shared<AnimationClip>("B");
    auto c = std::make_shared<AnimationClip>("C");
    // Weights come back in sorted order, not in the order of this list: w[0] belongs to a (0),
    // w[1] to b (2) and w[2] to c (8).
    Motion line = Motion::Blend1D("S", {{c, 8}, {a, 0}, {b, 2}}); // sorted by threshold
    struct Case {
        float x;
        float a, b, c;
    };
    // 1 lies midway between thresholds 0 and 2, and 5 midway between 2 and 8, so two neighbours
    // share the weight equally. Below the range the first clip takes it all, and NaN falls back to
    // that clip too instead of spreading into the weights.
    const Case cases[] = {{-1, 1, 0, 0},      {0, 1, 0, 0}, {1, 0.5f, 0.5f, 0},
                          {5, 0, 0.5f, 0.5f}, {8, 0, 0, 1}, {NAN, 1, 0, 0}};
    for (const Case& k : cases) {
        float w[3];
        line.ComputeWeights(k.x, 0, w);
        EXPECT_FLOAT_EQ(w[0], k.a) << k.x;
        EXPECT_FLOAT_EQ(w[1], k.b) << k.x;
        EXPECT_FLOAT_EQ(w[2], k.c) << k.x;
    }

    Motion plane = Motion::Blend2D("X", "Y", {{a, {-1, 0}}, {b, {1, 0}}, {c, {0, 1}}});
    float w[3];
    plane.ComputeWeights(1, 0, w);
    EXPECT_EQ(w[1], 1.0f) << "exactly on a clip";
    // This point is equally far from a and b (the root of 2) and farther from c (2), so a and b
    // tie, c gets less, and the sum stays 1.
    plane.ComputeWeights(0, -1, w);
    EXPECT_FLOAT_EQ(w[0], w[1]);
    EXPECT_GT(w[0], w[2]);
    EXPECT_FLOAT_EQ(w[0] + w[1] + w[2], 1.0f);
}

// A float written from clip curves: weighted over the blend (a clip without the curve gives
// the parameter's default), then over layers by their weight.
TEST(AnimatorRuntime, CurvesDriveParameters) {
    // Two equal keys make the curve flat, so the result depends on the weights and not on how far
    // the clip has played.
    auto constant = [](const char* name, float value) {
        auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
        clip->AddCurve("FootFall", {{0, value}, {1, value}});
        return clip;
    };
    AnimatorControllerBuilder builder("Curves");
    builder.AddFloat("Speed").AddFloat("FootFall", 0.5f);
    builder.AddLayer("Base Layer")
        .AddState("Move", Motion::Blend1D("Speed", {{std::make_shared<AnimationClip>("Idle"), 0},
                                                    {constant("Walk", 1), 1},
                                                    {constant("Run", 3), 2}}));
    builder.AddLayer("Upper", 0).AddState("Wave", constant("Wave", 10));
    AnimatorControllerPtr controller = builder.Build();
    // FootFall counts because clips carry a curve of that name; Speed is a plain input and does
    // not.
    ASSERT_EQ(controller->curveParameters().size(), 1u);

    struct Case {
        float speed, upperWeight, expected;
    };
    // Speed 0.5 mixes Idle, which has no curve, with Walk: 0.5 * 0.5 + 0.5 * 1 = 0.75. Speed 1.5
    // gives 0.5 * 1 + 0.5 * 3 = 2, and an upper weight of 0.5 then gives 0.5 * 2 + 0.5 * 10 = 6.
    // Speed 5 is held at Run's 3.
    const Case cases[] = {{0, 0, 0.5f}, {0.5f, 0, 0.75f}, {1.5f, 0, 2},
                          {5, 0, 3},    {1.5f, 0.5f, 6},  {0, 1, 10}};
    for (const Case& c : cases) {
        // A fresh runtime per case, so no parameter or layer weight carries over. Curve values are
        // written by Update, hence the single step before reading.
        AnimatorRuntime runtime(controller, nullptr);
        runtime.SetFloat(StringToHash("Speed"), c.speed);
        runtime.SetLayerWeight(1, c.upperWeight);
        runtime.Update(0.1f);
        EXPECT_FLOAT_EQ(runtime.GetFloat(StringToHash("FootFall")), c.expected)
            << "speed " << c.speed << ", upper layer " << c.upperWeight;
    }
}

// A clip walking forward while turning at a constant rate draws a circle; integrating the
// per-update deltas (position through the current heading, then the turn) must land on the
// closed form whatever the step lengths.
TEST(AnimatorRuntime, RootMotionOfAConstantTurnMatchesTheCircle) {
    const float speed = 2.0f, yawRate = 90.0f;
    auto clip = std::make_shared<AnimationClip>("Turn", 0.7f, true);
    clip->SetRootMotion({0, 0, speed}, yawRate);
    AnimatorControllerBuilder builder("Turn");
    builder.AddLayer("Base Layer").AddState("Turn", clip);
    AnimatorRuntime runtime(builder.Build(), nullptr);

    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    // The mixed steps add up to 0.387 s per round, 4.644 s over 60 updates. At 90 degrees per
    // second that is about 418 degrees, more than a full circle, and the 0.7 s clip loops several
    // times on the way.
    const float steps[] = {0.016f, 0.05f, 0.02f, 0.3f, 0.001f};
    double elapsed = 0;
    for (int i = 0; i < 60; ++i) {
        float dt = steps[i % 5];
        runtime.Update(dt);
        elapsed += dt;
        // The position has to use the heading from before this update's turn, because
        // deltaPosition is relative to the pose at the start of the step. Swapping the two lines
        // would rotate each step too far.
        position += rotation * runtime.deltaPosition();
        rotation = rotation * runtime.deltaRotation();
    }
    double theta = yawRate * Mathf::Deg2Rad * elapsed;
    // Radius is speed over angular rate in radians: 2 / (pi / 2), about 1.27. Starting at the
    // origin facing +Z and turning towards +X, the centre lies at (radius, 0).
    double radius = speed / (yawRate * Mathf::Deg2Rad);
    EXPECT_NEAR(position.x, radius * (1 - std::cos(theta)), 1e-3);
    EXPECT_NEAR(position.z, radius * std::sin(theta), 1e-3);
    Vector3 forward = rotation * Vector3::forward();
    EXPECT_NEAR(forward.x, std::sin(theta), 1e-4);
    EXPECT_NEAR(forward.z, std::cos(theta), 1e-4);
}

TEST(AnimatorRuntime, RootMotionBlendsDuringATransitionAndStopsAtTheEndOfAClip) {
    auto slow = std::make_shared<AnimationClip>("Slow", 1.0f, true);
    slow->SetRootMotion({0, 0, 1}, 0);
    auto lunge = std::make_shared<AnimationClip>("Lunge", 0.5f, false);
    lunge->SetRootMotion({0, 0, 3}, 0);
    AnimatorControllerBuilder builder("Blend");
    builder.AddTrigger("Go");
    LayerBuilder layer = builder.AddLayer("Base Layer");
    StateBuilder a = layer.AddState("Slow", slow);
    StateBuilder b = layer.AddState("Lunge", lunge);
    a.AddTransition(b).If("Go").Duration(0.2f);
    AnimatorRuntime runtime(builder.Build(), nullptr);
    runtime.Update(0.1f);
    EXPECT_FLOAT_EQ(runtime.deltaPosition().z, 0.1f);
    runtime.SetTrigger(StringToHash("Go"));
    runtime.Update(0.1f); // halfway through the fade
    // The weight reached at the end of the update applies to the whole delta: 0.1 s of a 0.2 s
    // fade gives half of each clip, 0.05 + 0.15 = 0.2.
    EXPECT_FLOAT_EQ(runtime.deltaPosition().z, 0.5f * 0.1f + 0.5f * 0.3f);
    runtime.Update(0.1f);
    EXPECT_FLOAT_EQ(runtime.deltaPosition().z, 0.3f);
    runtime.Update(0.35f); // 0.2 s of the lunge played; it ends 0.3 s into this update
    // 0.3 s at 3 units per second. The remaining 0.05 s of the update lies past the end of the
    // clip and adds nothing.
    EXPECT_NEAR(runtime.deltaPosition().z, 0.9f, 1e-6);
    runtime.Update(0.1f);
    // A clip that has ended holds its pose, so the delta is exactly zero and not merely small.
    EXPECT_EQ(runtime.deltaPosition().z, 0.0f);
}
