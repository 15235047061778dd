/*
 * Checks how a swipe vector becomes one of eight directions, first through the classifier alone
 * and then through a live component fed by simulated pointer input. The first test passes vectors
 * and angles straight in, so it needs no world. The second steps frames, because its probe calls
 * the detector from Update.
 */
#include "tests/runner/RunnerRig.h"

#include "runner/SwipeManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace RunnerTesting;
using Runner::SwipeManager;
using Runner::Swipes;

namespace {
// Takes the angle in units of pi, as Sector does: 0.125 is 22.5 degrees, the border between Right
// and TopRight.
Vector2 AtAngle(float piFraction, float length) {
    float a = piFraction * Mathf::PI;
    return {std::cos(a) * length, std::sin(a) * length};
}
} // namespace

TEST(RunnerSwipe, ClassifiesEightSectorsAndKeepsThePreviousOnABoundary) {
    struct Case {
        Vector2 swipe;
        Swipes expected;
    };
    // The boundary checks expect this value back, while the too-short swipe expects None in its
    // place.
    const Swipes before = Swipes::TopLeft;
    const Case cases[] = {
        {{199, 0}, Swipes::None}, // shorter than 200
        {{200, 0}, Swipes::Right},
        {{0, 300}, Swipes::Up},
        {{0, -300}, Swipes::Down},
        {{-300, 0}, Swipes::Left},
        {{300, 300}, Swipes::TopRight},
        {{-300, 300}, Swipes::TopLeft},
        {{300, -300}, Swipes::BottomRight},
        {{-300, -300}, Swipes::BottomLeft},
        {AtAngle(0.124f, 300), Swipes::Right},
        {AtAngle(0.126f, 300), Swipes::TopRight},
        {AtAngle(-0.874f, 300), Swipes::BottomLeft},
        {AtAngle(-0.876f, 300), Swipes::Left},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeManager::Classify(c.swipe, 200, before), c.expected)
            << c.swipe.x << ", " << c.swipe.y;
    // Exactly on a sector boundary nothing matches and the previous direction stays.
    for (float boundary : {0.125f, 0.375f, 0.625f, 0.875f, -0.125f, -0.375f, -0.625f, -0.875f})
        EXPECT_EQ(SwipeManager::Sector(boundary, before), before) << boundary;
}

TEST(RunnerSwipe, DetectionFollowsThePointerAndAReleaseClearsIt) {
    Testing::TestWorld tw;
    auto& swipes = CreateObject("Swipes").AddComponent<SwipeManager>();
    struct Probe : Component {
        SwipeManager* swipes;
        void Update() override { swipes->SwipeDetection(); }
    };
    CreateObject("Probe").AddComponent<Probe>().swipes = &swipes;
    auto& input = World::current().GetSystem<InputSystem>();
    input.SetPointerPosition({100, 100});
    input.PressMouseButton(0);
    tw.StepFrames(1);
    EXPECT_EQ(swipes.fingerStart, (Vector2{100, 100}));
    // Length is measured from fingerStart: 150 units up still gives None, and 300 units up gives
    // Up.
    input.SetPointerPosition({100, 250});
    tw.StepFrames(1);
    EXPECT_EQ(swipes.direction, Swipes::None);
    input.SetPointerPosition({100, 400});
    tw.StepFrames(1);
    EXPECT_EQ(swipes.direction, Swipes::Up);
    EXPECT_TRUE(tw.log().Contains("Up"));
    input.ReleaseMouseButton(0);
    tw.StepFrames(1);
    EXPECT_EQ(swipes.direction, Swipes::None);
}
