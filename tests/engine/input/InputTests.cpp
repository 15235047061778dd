#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Counts what each hook saw of the Jump button, per frame.
struct JumpWatcher : Component {
    int fixedSteps = 0, fixedDowns = 0, updateDowns = 0, lateDowns = 0, ups = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDowns += Input::GetKeyDown(Key::Space) && Input::GetButtonDown("Jump");
    }
    void Update() override {
        updateDowns += Input::GetButtonDown("Jump");
        ups += Input::GetButtonUp("Jump");
    }
    void LateUpdate() override { lateDowns += Input::GetKeyDown(Key::Space); }
};

struct InputTest : ::testing::Test {
    TestWorld tw;
    InputSystem& input = World::current().GetSystem<InputSystem>();
    void Frame(float dt = 0.1f) { tw.StepFrames(1, dt); }
};

} // namespace

TEST_F(InputTest, DownHoldsForTheWholeFrameItWasSampledInIncludingEveryFixedStep) {
    auto& watcher = CreateObject("Watcher").AddComponent<JumpWatcher>();
    Frame(); // Start runs; nothing pressed
    input.PressKey(Key::Space);
    Frame(0.1f); // five fixed steps of 0.02 s
    EXPECT_EQ(watcher.fixedSteps, 10);
    EXPECT_EQ(watcher.fixedDowns, 5);
    EXPECT_EQ(watcher.updateDowns, 1);
    EXPECT_EQ(watcher.lateDowns, 1);
    Frame();
    EXPECT_EQ(watcher.fixedDowns, 5); // held, no longer down
    EXPECT_EQ(watcher.updateDowns, 1);
    EXPECT_TRUE(Input::GetButton("Jump"));
    input.ReleaseKey(Key::Space);
    Frame();
    EXPECT_EQ(watcher.ups, 1);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));

    // A tap between two samples still shows: down and up in the same frame.
    input.PressKey(Key::Space);
    input.ReleaseKey(Key::Space);
    Frame();
    EXPECT_EQ(watcher.updateDowns, 2);
    EXPECT_EQ(watcher.ups, 2);
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, ButtonsFollowAnyOfTheirKeysAndVirtualPresses) {
    tw.ExpectError("[INPUT] Input Axis Nope is not setup");
    tw.ExpectError("[INPUT] Input Button Nope is not setup");
    tw.ExpectError("[INPUT] No mouse button 7");
    input.PressMouseButton(0);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    input.PressKey(Key::LeftCtrl); // a second key of a held button is not a new press
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    input.ReleaseMouseButton(0);
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    input.ReleaseKey(Key::LeftCtrl);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));

    EXPECT_TRUE(input.PressButton("X")); // a touch-screen button
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("X"));
    EXPECT_FALSE(Input::GetKey(Key::X));
    input.ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("X"));

    EXPECT_FALSE(input.PressButton("Nope"));
    EXPECT_FALSE(Input::GetButton("Nope"));
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(tw.log().Count("[INPUT] Input Button Nope is not setup"), 1); // once per name
    EXPECT_TRUE(tw.log().Contains("[INPUT] Input Axis Nope is not setup"));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, KeyAxesSmoothWithSensitivityGravityAndSnap) {
    tw.ExpectError("[INPUT] Refused a non-finite value for axis Vertical");
    struct Step {
        std::vector<Key> press, release;
        float axis, raw;
    };
    // dt 0.1 s, sensitivity and gravity 3 units per second: 0.3 per frame.
    Step steps[] = {
        {{Key::D}, {}, 0.3f, 1},
        {{}, {}, 0.6f, 1},
        {{}, {}, 0.9f, 1},
        {{}, {}, 1.0f, 1},
        {{}, {Key::D}, 0.7f, 0},
        {{Key::A}, {}, -0.3f, -1},   // snap: opposite starts at 0
        {{Key::Right}, {}, 0.0f, 0}, // both ways: falls back to rest
        {{}, {Key::A, Key::Right}, 0.0f, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        for (Key k : steps[i].press)
            input.PressKey(k);
        for (Key k : steps[i].release)
            input.ReleaseKey(k);
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), steps[i].axis, 1e-5f) << "step " << i;
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), steps[i].raw) << "step " << i;
    }

    Time::SetTimeScale(0); // menus read axes while the game is paused
    input.PressKey(Key::W);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);

    EXPECT_TRUE(input.SetAxis("Vertical", -0.5f));
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), -0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.5f);
    input.ClearAxis("Vertical");
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_FALSE(input.SetAxis("Vertical", NAN));
}

TEST_F(InputTest, PointerAxesBackKeyAndMousePosition) {
    input.SetPointerPosition({400, 300});
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f); // no jump from the origin on the first sample
    EXPECT_EQ(Input::mousePosition(), (Vector3{400, 300, 0}));
    input.SetPointerPosition({420, 290});
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), -1.0f, 1e-5f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f); // a still pointer moves nothing

    input.PressKey(Key::Escape);
    Frame();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Frame();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(Key::Escape));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheFirstDrivesThePointer) {
    tw.ExpectError("[INPUT] No touch 5");
    tw.ExpectWarning("[INPUT] Touch 42 moved without beginning");
    auto phases = [] {
        std::vector<std::pair<int, TouchPhase>> out;
        for (int i = 0; i < Input::touchCount(); ++i)
            out.emplace_back(Input::GetTouch(i).fingerId, Input::GetTouch(i).phase);
        return out;
    };
    using P = TouchPhase;
    using V = std::vector<std::pair<int, TouchPhase>>;

    input.BeginTouch(7, {100, 100});
    Frame();
    EXPECT_EQ(phases(), (V{{7, P::Began}}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 100, 0}));

    input.BeginTouch(8, {200, 200}); // a second finger leaves the pointer alone
    Frame();
    EXPECT_EQ(phases(), (V{{7, P::Stationary}, {8, P::Began}}));
    input.MoveTouch(7, {110, 95});
    Frame();
    EXPECT_EQ(phases(), (V{{7, P::Moved}, {8, P::Stationary}}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -5}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{110, 95, 0}));
    input.EndTouch(7);
    input.CancelTouch(8);
    Frame();
    EXPECT_EQ(phases(), (V{{7, P::Ended}, {8, P::Canceled}}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // A touch that begins and ends between two samples still shows both phases.
    input.BeginTouch(3, {5, 5});
    input.EndTouch(3);
    Frame();
    EXPECT_EQ(phases(), (V{{3, P::Began}}));
    Frame();
    EXPECT_EQ(phases(), (V{{3, P::Ended}}));

    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
    EXPECT_TRUE(tw.log().Contains("[INPUT] No touch 5"));
    input.MoveTouch(42, {0, 0});
    EXPECT_TRUE(tw.log().Contains("[INPUT] Touch 42 moved without beginning"));
}

// The UI's feeds reach the tap and then the receiver, in the order fed; what the receiver feeds
// while it handles one (a button pressing a virtual button) is part of it, never reported, so
// a replay that feeds the UI event again does not press twice.
TEST_F(InputTest, UIFeedsAreReportedThenHandedToTheReceiver) {
    std::vector<InputEvent> tapped, received;
    auto tap = input.SetTap([&](const InputEvent& e) { tapped.push_back(e); });
    input.UIPointerDown({3, 4}); // no receiver yet: reported, goes no further
    EXPECT_FALSE(input.uiConnected());
    auto receiver = input.ConnectUI([&](const InputEvent& e) {
        received.push_back(e);
        if (e.kind == InputEvent::Kind::UIPointerUp)
            input.PressButton("Fire1");
    });
    EXPECT_TRUE(input.uiConnected());
    const std::vector<InputEvent> fed = {
        InputEvent::PointerAt({10, 20}, InputEvent::Kind::UIPointerMove),
        InputEvent::PointerAt({10, 20}, InputEvent::Kind::UIPointerDown),
        InputEvent::PointerAt({11, 21}, InputEvent::Kind::UIPointerUp),
        InputEvent::PointerAt({0, -2}, InputEvent::Kind::UIScroll),
        InputEvent::Named(InputEvent::Kind::UIText, "Stern\xC3\xBC"),
        InputEvent::Plain(InputEvent::Kind::UIBackspace),
        InputEvent::Plain(InputEvent::Kind::UISubmit),
    };
    for (const InputEvent& e : fed)
        Apply(input, e);
    EXPECT_EQ(received, fed);
    ASSERT_EQ(tapped.size(), fed.size() + 1);
    EXPECT_EQ(std::vector<InputEvent>(tapped.begin() + 1, tapped.end()), fed)
        << "the receiver's own press is part of the pointer's release";
    Frame();
    EXPECT_TRUE(input.buttonDown("Fire1")) << "yet it is pressed";

    receiver.Disconnect();
    EXPECT_FALSE(input.uiConnected());
    input.UISubmit();
    EXPECT_EQ(received.size(), fed.size());
}

TEST_F(InputTest, TheWheelsStepsOfAFrameAreReadByTheGameForThatFrameOnly) {
    // No UI receiver: the game still sees the wheel (a camera zooms with it).
    input.UIScroll({0, 1});
    input.UIScroll({0.5f, 2});
    input.UIScroll({NAN, 1}); // a broken device event is not counted
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0.5f, 3}));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}
