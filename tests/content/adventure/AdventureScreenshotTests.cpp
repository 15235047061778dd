// The first adventure zone drawn by the desktop backend offscreen, judged by regions and colours:
// sky above the walls, meadow below, the key icon dim until the key is taken and gold after,
// the pause menu's panel and buttons over the darkened zone.

#include "adventure/player/PlayerController.h"
#include "content/adventure/AdventureScenes.h"
#include "engine/desktop/Screenshot.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/desktop/DesktopFixture.h"

#include <cstdlib>
#include <string>

namespace {

using Engine::Color;
using Engine::Desktop::Testing::DesktopTest;
using Engine::UI::Rect;

// Loads the first adventure zone, lets 90 frames pass, captures a picture and counts the pixels of
// a rectangle that pass a colour test. The counts are compared with a share of the rectangle's
// area, so small details and soft edges don't decide a result. Both tests call Start first, then
// Capture, then Count, and a change in the game needs further frames and a new Capture before it
// can be judged.
class ZoneScreenshot : public DesktopTest {
protected:
    void Start() {
        Content::AdventureKit::RegisterAdventureScenes();
        ASSERT_TRUE(tw.world().LoadSceneNow("AdventureZone1"));
        Frames(90); // the fade-in and the camera settle
    }
    static float Area(const Rect& r) { return r.width * r.height; }
};

// The lead over red keeps white and grey out: (1, 1, 1) is bright enough in blue but fails b > r +
// 0.2.
bool Sky(Color c) {
    return c.b > 0.8f && c.b > c.r + 0.2f;
}
bool Meadow(Color c) {
    return c.g > c.r + 0.1f && c.g > c.b + 0.1f;
}
bool Gold(Color c) {
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.4f;
}

constexpr float w = DesktopTest::k_Width, h = DesktopTest::k_Height;
// Rectangles are fractions of the capture with y counted from the bottom, so 0.92 of the height
// lies near the top edge.
const Rect k_Key{w * 0.955f, h * 0.92f, w * 0.03f, h * 0.04f};
const Rect k_Message{w * 0.33f, h * 0.22f, w * 0.34f, h * 0.1f};

} // namespace

TEST_F(ZoneScreenshot, TheMeadowUnderTheSkyAndTheKeyIconLightsWhenTheKeyIsTaken) {
    Start();
    Capture();
    Keep("adventure-zone1");
    const Rect sky{w * 0.2f, h * 0.78f, w * 0.2f, h * 0.06f};
    const Rect meadow{w * 0.3f, h * 0.05f, w * 0.15f, h * 0.15f};
    EXPECT_GT(Count(sky, Sky), Area(sky) * 0.8f);
    EXPECT_GT(Count(meadow, Meadow), Area(meadow) * 0.8f);
    EXPECT_LT(Count(k_Key, Gold), Area(k_Key) * 0.1f) << "no key yet";
    EXPECT_LT(Count(k_Message, Gold), Area(k_Message) * 0.005f) << "no message yet";

    // She is put straight on the key's spot; the ten frames let the pickup, the icon and the
    // message follow before the new capture.
    Adventure::PlayerController::instance()->transform().SetPosition({0, 0.05f, 11});
    Frames(10);
    Capture();
    Keep("adventure-zone1-key");
    EXPECT_GT(Count(k_Key, Gold), Area(k_Key) * 0.5f) << "the key icon is lit";
    // Letters cover little of their box, so 3 percent gold is enough here, against under 0.5
    // percent before the pickup.
    EXPECT_GT(Count(k_Message, Gold), Area(k_Message) * 0.03f) << "the pickup's message";
}

TEST_F(ZoneScreenshot, ThePauseMenuShowsItsThreeButtonsOverTheDarkenedZone) {
    Start();
    auto& input = tw.world().GetSystem<Engine::InputSystem>();
    input.PressKey(Engine::Key::Escape);
    // One frame with the key down lets the game see the press; the frames after the release let
    // the menu appear.
    Frames(1);
    input.ReleaseKey(Engine::Key::Escape);
    Frames(3);
    Capture();
    Keep("adventure-pause");
    const Rect resume{w * 0.42f, h * 0.55f, w * 0.16f, h * 0.04f};
    const Rect restart{w * 0.42f, h * 0.43f, w * 0.16f, h * 0.04f};
    const Rect quit{w * 0.42f, h * 0.30f, w * 0.16f, h * 0.04f};
    // The buttons are told apart by colour: green, gold and red from top to bottom. The 60 percent
    // share leaves room for their captions.
    EXPECT_GT(Count(resume, [](Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }),
              Area(resume) * 0.6f);
    EXPECT_GT(Count(restart, [](Color c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.4f; }),
              Area(restart) * 0.6f);
    EXPECT_GT(Count(quit, [](Color c) { return c.r > c.g + 0.3f && c.r > 0.7f; }),
              Area(quit) * 0.6f);
    const Rect shaded{w * 0.02f, h * 0.3f, w * 0.1f, h * 0.1f}; // the meadow, darkened
    EXPECT_GT(Count(shaded, [](Color c) { return Engine::Desktop::Testing::Luma(c) < 0.35f; }),
              Area(shaded) * 0.8f);
}
