/*
 * Plays a three-piece prize wheel frame by frame and checks when a spin starts, which piece wins
 * and when the end callback runs. A chooser set on the wheel names the winner as the spin starts,
 * and the callback reports that piece on a later frame, once the spin duration has passed. The
 * tests steer the choice with fixed choosers or scripted random draws, then look at the recorded
 * wins, the wheel's angle and SpinDriver's count of running spins.
 */
#include "packages/prizewheel/ChooseByChance.h"
#include "packages/prizewheel/PrizeWheel.h"
#include "packages/prizewheel/SpinDriver.h"

#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::Testing;
using PrizeWheel::Piece;
using PrizeWheel::Wheel;

namespace {
// Presses spin from its Update, as the game's spin button handler would.
struct SpinButton : Component {
    Ref<Wheel> wheel;
    // Zero stands for not pressed yet. A refused Spin leaves it at zero, so the next Update tries
    // again.
    uint64_t pressedFrame = 0;
    void Update() override {
        if (pressedFrame == 0 && wheel && wheel->Spin())
            pressedFrame = Time::frameCount();
    }
};

struct WheelFixture : ::testing::Test {
    // Members are built in declaration order, so the world must come before the objects created in
    // it, and the page before the wheel parented to it.
    TestWorld tw;
    SceneObject& page = CreateObject("SpinWheelPage");
    Wheel& wheel = CreateObject("Wheel", &page.transform()).AddComponent<Wheel>();
    std::vector<Piece> won;
    int chooserCalls = 0;

    void SetUp() override {
        tw.StepFrames(1); // bring the objects to life
        // Index, label, amount, chance and icon. The chances add up to 100, so a scripted draw
        // reads as a percentage.
        wheel.pieces = {{0, "Small", 50, 50, "coins_s"},
                        {1, "Medium", 100, 30, "coins_m"},
                        {2, "Big", 250, 20, "coins_l"}};
        wheel.spinDuration = 2.0f;
        wheel.SetSpinEndCallback([this](const Piece& p) { won.push_back(p); });
    }
    void ChooseAlways(int position) {
        wheel.SetChooser([this, position](const std::vector<float>& chances) {
            ++chooserCalls;
            EXPECT_EQ(chances, (std::vector<float>{50, 30, 20}));
            return position;
        });
    }
    // The piece under the pointer at the wheel's current turn.
    int PieceUnderPointer() const {
        // Three pieces give slices of 120 degrees: at an angle of 60 the pointer is at 300, and
        // 300 / 120 gives position 2. The added 1e-3 keeps an angle that rounds to just short of a
        // slice edge out of the slice before, and fmod brings an angle of 0 back from 360 to
        // position 0.
        double slice = 360.0 / double(wheel.pieces.size());
        return int(std::fmod(360.0 - wheel.angle() + 1e-3, 360.0) / slice);
    }
};
} // namespace

TEST_F(WheelFixture, SpinEasesOutAndEndsExactlyOnceWithTheChosenPiece) {
    ChooseAlways(2);
    ASSERT_TRUE(wheel.Spin());
    EXPECT_TRUE(won.empty()) << "never inside the call";
    EXPECT_EQ(chooserCalls, 1) << "the winner is picked when the spin starts";

    std::vector<float> steps;
    float previous = wheel.angle();
    for (int i = 0; i < 60; ++i) {
        tw.StepFrames(1);
        // Adding 360 keeps the step positive across the wrap: from 350 to 10 is -340, which
        // becomes 20.
        steps.push_back(std::fmod(wheel.angle() - previous + 360.0f, 360.0f));
        previous = wheel.angle();
    }
    EXPECT_GT(steps[1], steps[40]) << "the wheel slows down";
    // The sixty frames took about one second, so this stops just short of the 2 second duration
    // and the 0.1 below passes it.
    tw.StepSeconds(0.95f);
    EXPECT_TRUE(won.empty() && wheel.isSpinning());

    tw.StepSeconds(0.1f);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].index, 2);
    EXPECT_EQ(won[0].label, "Big");
    EXPECT_EQ(won[0].amount, 250);
    EXPECT_FLOAT_EQ(won[0].chance, 20);
    EXPECT_EQ(won[0].icon, "coins_l");
    EXPECT_EQ(wheel.winnerPosition(), 2);
    EXPECT_EQ(PieceUnderPointer(), 2) << "the wheel settles on the winner";
    EXPECT_FALSE(wheel.isSpinning());
    tw.StepSeconds(3);
    EXPECT_EQ(won.size(), 1u);
    EXPECT_EQ(PrizeWheel::SpinDriver::instance().spinningCount(), 0);
}

TEST_F(WheelFixture, StartsWhileSpinningAreIgnoredAndTheCallbackMaySpinAgain) {
    ChooseAlways(0);
    wheel.spinDuration = 0; // still ends on a later frame
    ASSERT_TRUE(wheel.Spin());
    EXPECT_FALSE(wheel.Spin());
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(won.empty());

    wheel.SetSpinEndCallback([this](const Piece& p) {
        won.push_back(p);
        // Without this condition every end would start another spin; with it the second win starts
        // none, and five more frames add nothing.
        if (won.size() == 1) {
            EXPECT_TRUE(wheel.Spin());
        }
    });
    tw.StepFrames(1);
    EXPECT_EQ(won.size(), 1u);
    tw.StepFrames(1);
    EXPECT_EQ(won.size(), 2u);
    tw.StepFrames(5);
    EXPECT_EQ(won.size(), 2u);
    EXPECT_EQ(chooserCalls, 2);

    // Started from an Update, ahead of the frame's animation phase: still ends a frame later.
    uint64_t endFrame = 0;
    wheel.SetSpinEndCallback([&](const Piece&) { endFrame = Time::frameCount(); });
    auto& button = CreateObject("SpinButton").AddComponent<SpinButton>();
    button.wheel = wheel;
    tw.StepFrames(3);
    ASSERT_NE(button.pressedFrame, 0u);
    EXPECT_EQ(endFrame, button.pressedFrame + 1);
}

TEST_F(WheelFixture, HiddenPagesAndAPausedGameDoNotStopASpin) {
    ChooseAlways(1);
    ASSERT_TRUE(wheel.Spin());
    tw.StepSeconds(0.5f);
    page.SetActive(false);
    Time::SetTimeScale(0);
    // 0.5 + 1.6 seconds passes the 2 second duration, though scaled time stands still from here
    // on.
    tw.StepSeconds(1.6f);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].label, "Medium");
}

TEST_F(WheelFixture, ADestroyedWheelEndsItsSpinSilently) {
    ChooseAlways(1);
    ASSERT_TRUE(wheel.Spin());
    tw.StepSeconds(0.5f);
    // The fixture's wheel reference must not be used after this, so the checks ask the driver and
    // the recorded wins.
    Destroy(wheel.sceneObject());
    tw.StepSeconds(2);
    EXPECT_TRUE(won.empty());
    EXPECT_EQ(PrizeWheel::SpinDriver::instance().spinningCount(), 0);
}

TEST_F(WheelFixture, FaultyChoosersFallBackToTheChanceAndEmptyWheelsDoNotSpin) {
    tw.ExpectError("[PRIZE WHEEL] The chooser failed: bad sum; choosing by chance instead");
    tw.ExpectError("[PRIZE WHEEL] The chooser picked piece 3 of 3; choosing by chance instead");
    tw.ExpectWarning("[PRIZE WHEEL] The wheel has no pieces to spin");
    wheel.spinDuration = 0;
    wheel.SetChooser([](const std::vector<float>&) -> int { throw std::runtime_error("bad sum"); });
    Random::ScriptFloats({0.9f}); // 90 of 100: the third piece
    ASSERT_TRUE(wheel.Spin());
    tw.StepFrames(1);
    wheel.SetChooser([](const std::vector<float>&) { return 3; });
    // 10 of 100 lies below 50: the first piece. Position 3 is refused because three pieces end at
    // position 2.
    Random::ScriptFloats({0.1f});
    ASSERT_TRUE(wheel.Spin());
    tw.StepFrames(1);
    ASSERT_EQ(won.size(), 2u);
    EXPECT_EQ(won[0].label, "Big");
    EXPECT_EQ(won[1].label, "Small");
    EXPECT_TRUE(tw.log().Contains("[PRIZE WHEEL] The chooser failed: bad sum"));
    EXPECT_TRUE(tw.log().Contains("[PRIZE WHEEL] The chooser picked piece 3 of 3"));

    wheel.pieces.clear();
    EXPECT_FALSE(wheel.Spin());
    EXPECT_TRUE(tw.log().Contains("[PRIZE WHEEL] The wheel has no pieces to spin"));
}

TEST(ChooseByChance, DrawsInProportionToTheChances) {
    TestWorld tw;
    struct Case {
        std::vector<float> chances;
        float draw;
        int expected;
    };
    const float nan = std::nanf("");
    // The draw is a share of the sum, and a piece wins while the draw lies below its running
    // total. With {50, 0, 30, 20}, 0.5 gives 50, which is past the first piece and skips the zero,
    // so position 2 wins up to 80. A draw of 1.0 still has to land on the last piece that has a
    // chance, and negative or NaN chances count as nothing.
    const Case cases[] = {
        {{50, 0, 30, 20}, 0.0f, 0},  {{50, 0, 30, 20}, 0.5f, 2}, {{50, 0, 30, 20}, 0.79f, 2},
        {{50, 0, 30, 20}, 0.8f, 3},  {{50, 30, 20, 0}, 1.0f, 2}, {{-5, nan, 10}, 0.0f, 2},
        {{50, 0, 30, 20}, 0.49f, 0},
    };
    for (const Case& c : cases) {
        Random::ScriptFloats({c.draw});
        EXPECT_EQ(PrizeWheel::ChooseByChance(c.chances), c.expected) << "draw " << c.draw;
    }
    Random::ScriptInts({1});
    EXPECT_EQ(PrizeWheel::ChooseByChance({0, 0, 0}), 1) << "no chance: any piece alike";
    EXPECT_EQ(PrizeWheel::ChooseByChance({}), -1);
}
