// A jump drawn by the desktop backend offscreen, judged by regions and colours: the horse over
// mission 1's fence, its red and white rails under it, its hedges either side.

#include "content/Content.h"
#include "engine/desktop/Screenshot.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Find.h"
#include "packages/riding/HorseController.h"
#include "packages/riding/JumpObstacle.h"
#include "tests/engine/desktop/DesktopFixture.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::Desktop::Testing::DesktopTest;
using Engine::UI::Rect;

class JumpScreenshot : public DesktopTest {
protected:
    static float Area(const Rect& r) { return r.width * r.height; }
};

// Green and blue must both stay under 0.3, so the white parts, high in all three channels, are not
// counted: (0.8, 0.1, 0.1) passes and (0.9, 0.9, 0.9) fails.
bool Rail(Color c) {
    return c.r > 0.55f && c.g < 0.3f && c.b < 0.3f;
}
// Green has to lead red and blue by 0.1 yet stay below 0.5, so a bright green is left out: (0.2,
// 0.4, 0.2) passes, (0.3, 0.7, 0.3) does not.
bool Hedge(Color c) {
    return c.g > c.r + 0.1f && c.g > c.b + 0.1f && c.g < 0.5f;
}
bool Coat(Color c) { // horse 0's chestnut
    return c.r > c.g + 0.12f && c.g > c.b && c.r > 0.25f;
}

} // namespace

TEST_F(JumpScreenshot, TheHorseSailsOverTheFenceBetweenItsHedges) {
    Content::RegisterAll();
    ASSERT_TRUE(tw.world().LoadSceneNow("Mission1"));
    Frames(20);
    auto& horse = *Engine::FindObjectOfType<Riding::HorseController>();
    auto& fence = *Engine::FindObjectOfType<Riding::JumpObstacle>();
    auto& input = tw.world().GetSystem<Engine::InputSystem>();
    input.SetAxis("Vertical", 1);
    input.PressKey(Engine::Key::LeftShift);
    // Signed distance along z: it shrinks on the way in and turns negative past the fence.
    const auto ahead = [&] {
        return fence.transform().position().z - horse.transform().position().z;
    };
    // The 300-frame cap ends the run-up even if the horse never gets near.
    for (int i = 0; i < 300 && ahead() > 6.5f; ++i)
        Frames(1);
    input.PressKey(Engine::Key::Space);
    Frames(1);
    input.ReleaseKey(Engine::Key::Space);
    for (int i = 0; i < 300 && ahead() > 0.3f; ++i)
        Frames(1);
    // Ends the test here if the horse is not in the air, since the regions below are placed for a
    // jump.
    ASSERT_TRUE(horse.jumping());
    Capture();
    Keep("jump-over-the-fence");
    const float w = k_Width, h = k_Height;
    // Regions are fractions of the picture, with y counted up from the bottom edge.
    const Rect under{w * 0.3f, h * 0.2f, w * 0.4f, h * 0.18f};
    const Rect horseBox{w * 0.44f, h * 0.3f, w * 0.12f, h * 0.3f};
    const Rect left{0, h * 0.3f, w * 0.2f, h * 0.15f};
    const Rect right{w * 0.8f, h * 0.3f, w * 0.2f, h * 0.15f};
    // Thin bands fill little of their region, so one percent is enough.
    EXPECT_GT(Count(under, Rail), Area(under) * 0.01f) << "the red bands of the rails below";
    EXPECT_GT(Count(horseBox, Coat), Area(horseBox) * 0.1f) << "the horse above them";
    EXPECT_GT(Count(left, Hedge), Area(left) * 0.4f) << "a hedge to the left";
    EXPECT_GT(Count(right, Hedge), Area(right) * 0.4f) << "and one to the right";
}
