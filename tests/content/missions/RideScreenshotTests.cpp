// A mission drawn by the desktop backend offscreen, judged by regions and colours: the sky above,
// the meadow below, the horse in the middle, the goals card at the top left; and the end
// screen's card with its gold stars.

#include "content/Content.h"
#include "engine/desktop/Screenshot.h"
#include "engine/scene/Find.h"
#include "missions/LevelManagerNew.h"
#include "missions/Star.h"
#include "tests/engine/desktop/DesktopFixture.h"

#include <cstdlib>
#include <string>

#include <vector>

namespace {

using Engine::Color;
using Engine::Desktop::Testing::DesktopTest;
using Engine::UI::Rect;

class RideScreenshot : public DesktopTest {
protected:
    void StartMission() {
        Content::RegisterAll();
        ASSERT_TRUE(tw.world().LoadSceneNow("Mission1"));
        Frames(20);
    }
    static float Area(const Rect& r) { return r.width * r.height; }
};

// Blue must lead red as well as be bright, so white fails: 1.0 is not above 1.0 + 0.1.
bool Sky(Color c) {
    return c.b > 0.7f && c.b > c.r + 0.1f;
}
bool Meadow(Color c) {
    return c.g > c.r + 0.08f && c.g > c.b + 0.08f;
}
bool Coat(Color c) { // horse 0's chestnut
    return c.r > c.g + 0.12f && c.g > c.b && c.r > 0.25f;
}
// Low blue tells gold from a white card, whose red and green are just as high.
bool Gold(Color c) {
    return c.r > 0.85f && c.g > 0.55f && c.b < 0.35f;
}

} // namespace

TEST_F(RideScreenshot, AMissionInPlayShowsSkyMeadowHorseAndGoals) {
    StartMission();
    Capture();
    Keep("mission-in-play");
    const float w = k_Width, h = k_Height;
    // y counts up from the bottom edge, so the sky is sampled at 0.86 of the height and the meadow
    // from 0.1.
    const Rect sky{w * 0.35f, h * 0.86f, w * 0.3f, h * 0.08f};
    const Rect meadow{w * 0.7f, h * 0.1f, w * 0.25f, h * 0.25f};
    const Rect horse{w * 0.44f, h * 0.25f, w * 0.12f, h * 0.35f};
    const Rect goals{w * 0.03f, h * 0.84f, w * 0.18f, h * 0.1f};
    EXPECT_GT(Count(sky, Sky), Area(sky) * 0.5f);
    EXPECT_GT(Count(meadow, Meadow), Area(meadow) * 0.4f);
    EXPECT_GT(Count(horse, Coat), Area(horse) * 0.1f) << "the chosen horse rides in the middle";
    // The cap on red keeps a pale sky from counting as the card.
    EXPECT_GT(Count(goals, [](Color c) { return c.b > c.r && c.r < 0.35f; }), Area(goals) * 0.5f)
        << "the goals card";
}

TEST_F(RideScreenshot, TheEndScreenShowsItsCardAndTheStarsEarned) {
    StartMission();
    std::vector<Star*> stars;
    Engine::FindObjectsOfType(stars);
    // Switches the stars off before the win, and the end screen is then expected to show three as
    // earned. The list was filled beforehand, so hiding them does not disturb the loop.
    for (Star* star : stars)
        star->sceneObject().SetActive(false);
    LevelManagerNew::instance()->Win();
    Frames(10);
    Capture();
    Keep("end-screen");
    const float w = k_Width, h = k_Height;
    // Both regions are pixel offsets from the middle of the picture. The card strip is 80 by 20,
    // an area of 1600, of which over 480 must be near white; the star row is 200 by 55, an area of
    // 11000, of which over 660 must be gold.
    const Rect card{w * 0.5f - 40, h * 0.5f + 100, 80, 20};
    const Rect starRow{w * 0.5f - 100, h * 0.5f + 20, 200, 55};
    EXPECT_GT(Count(card, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.85f; }),
              Area(card) * 0.3f)
        << "the card";
    EXPECT_GT(Count(starRow, Gold), Area(starRow) * 0.06f) << "three gold stars";
}
