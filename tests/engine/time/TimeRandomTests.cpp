/*
 * Steps a small test world by whole frames and checks the scaled clock, the unscaled clock and the
 * count of fixed steps against each other as the time scale changes. The second test replays
 * seeded random sequences, then feeds scripted values in their place. The clock and both
 * generators are reached through static calls, so each check depends on the seeds, scale and
 * frames set before it.
 */
#include "engine/scene/Component.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
struct FixedCounter : Component {
    int fixed = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside FixedUpdate, deltaTime gives the fixed step of 0.02 s, not the frame's 1/60 s.
        seenDelta = Time::deltaTime();
    }
};
} // namespace

TEST(Time, ScaledTimeAndFixedStepsFollowTheTimeScale) {
    TestWorld tw;
    tw.ExpectError("[TIME] Refused a time scale that is negative or not finite");
    auto& counter = CreateObject("C").AddComponent<FixedCounter>();
    tw.StepFrames(60); // one second at 60 fps: 50 fixed steps of 0.02 s
    EXPECT_NEAR(counter.fixed, 50, 1);
    EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-3f);
    EXPECT_EQ(Time::frameCount(), 60u);

    Time::SetTimeScale(0);
    int before = counter.fixed;
    tw.StepFrames(30);
    EXPECT_EQ(counter.fixed, before);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-3f);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-3f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);

    Time::SetTimeScale(2);
    // Half a second of frames at scale 2 adds one scaled second: 1.0 becomes 2.0.
    tw.StepFrames(30);
    EXPECT_NEAR(Time::time(), 2.0f, 1e-3f);
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 2.0f);
    EXPECT_TRUE(tw.log().Contains("[TIME] Refused a time scale"));
}

TEST(Random, RangesSeedsAndScripts) {
    TestWorld tw;
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        first.push_back(v);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    }
    Random::Seed(42);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Random::Range(3, 7), first[size_t(i)]);
        // The results are dropped, but the draws must repeat the first loop's order to keep the
        // sequence aligned.
        Random::Range(-1.0f, 1.0f);
        Random::insideUnitSphere();
    }
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    // Values are served in order: 6 fits the first range, and 0 is raised to 2 by the second.
    Random::ScriptInts({6, 0});
    EXPECT_EQ(Random::Range(0, 10), 6);
    EXPECT_EQ(Random::Range(2, 10), 2) << "scripted values are clamped into the range";

    // The platform generator is seeded apart: reseeding the global one changes nothing there.
    PlatformRandom::Seed(9);
    double p1 = PlatformRandom::NextDouble();
    PlatformRandom::Seed(9);
    Random::Seed(1);
    EXPECT_EQ(PlatformRandom::NextDouble(), p1);
    EXPECT_LT(p1, 1.0);
    PlatformRandom::ScriptDoubles({0.5});
    EXPECT_EQ(PlatformRandom::NextDouble(), 0.5);
}
