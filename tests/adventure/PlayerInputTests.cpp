// PlayerInput: the attack pulse, the two blocks, and one instance only.

#include "adventure/player/PlayerInput.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {
// Feeds key presses into a world and reads what PlayerInput makes of them after each short frame.
// The step is fixed at a hundredth of a second so that the length of the attack pulse can be
// counted in frames. Presses reach PlayerInput only when a frame is stepped, so every check
// follows at least one step.
constexpr float k_Dt = 0.01f;

struct Fixture {
    TestWorld tw;
    PlayerInput& input = tw.world().CreateObject("Mira").AddComponent<PlayerInput>();
    InputSystem& feed = tw.world().GetSystem<InputSystem>();
    // The key stays down for exactly one stepped frame; releasing it before the step could hide
    // the press.
    void Tap(Key key) {
        feed.PressKey(key);
        tw.StepFrames(1, k_Dt);
        feed.ReleaseKey(key);
    }
    int PulseFrames() {
        int frames = 0;
        // The cap ends the loop should the pulse never stop.
        while (input.Attack() && frames < 100) {
            tw.StepFrames(1, k_Dt);
            ++frames;
        }
        return frames;
    }
};
} // namespace

TEST(PlayerInput, OnePressIsOnePulseOfThreeHundredthsAndAPressInsideRestartsIt) {
    Fixture f;
    f.Tap(Key::LeftCtrl);
    EXPECT_TRUE(f.input.Attack());
    // The added frame is the one stepped inside Tap. Rounding in the summed time may stretch three
    // frames to four.
    const int first = f.PulseFrames() + 1; // 0.03 s at 0.01 s a frame
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 4);

    f.Tap(Key::Mouse0);
    f.tw.StepFrames(1, k_Dt);
    f.Tap(Key::Mouse0); // two frames in: starts over, so a whole pulse from here
    // Three frames have passed since the first press, so without a restart almost nothing of the
    // pulse would be left to count.
    EXPECT_GE(f.PulseFrames() + 1, 3);
}

TEST(PlayerInput, EitherBlockSilencesAllButPause) {
    // 0 leaves the input open, 1 sets the controller's block and 2 releases control.
    for (int block = 0; block < 3; ++block) {
        Fixture f;
        f.input.playerControllerInputBlocked = block == 1;
        if (block == 2)
            f.input.ReleaseControl();
        f.feed.PressKey(Key::Space);
        f.feed.PressKey(Key::D);
        f.feed.PressKey(Key::LeftCtrl);
        f.feed.PressKey(Key::P);
        f.tw.StepFrames(20, k_Dt);
        const bool open = block == 0;
        EXPECT_EQ(f.input.JumpInput(), open) << block;
        EXPECT_EQ(f.input.MoveInput().x > 0, open) << block;
        // The block flag silences input without giving up control; only ReleaseControl changes
        // this answer.
        EXPECT_EQ(f.input.HaveControl(), block != 2);
        // P has been held for twenty frames, so it is let go for one frame to make the tap a new
        // press.
        f.feed.ReleaseKey(Key::P);
        f.tw.StepFrames(1, k_Dt);
        f.Tap(Key::P);
        EXPECT_TRUE(f.input.Pause()) << block; // never blocked
    }
}

TEST(PlayerInput, ASecondOneIsAnErrorAndTheFirstStays) {
    Fixture f;
    f.tw.ExpectError("There cannot be more than one PlayerInput script.  The instances are Mira");
    f.tw.world().CreateObject("Other").AddComponent<PlayerInput>();
    EXPECT_EQ(PlayerInput::Instance(), &f.input);
}
