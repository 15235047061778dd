/*
 * Checks when a click reaches a button, both through pointer events at a screen point and through
 * a direct call from code. One scene places Play above a full-screen button, so a press that Play
 * does not take is either blocked or counted by the button behind. A table runs each rule on a
 * fresh scene; the fixture tests then cover presses that change target or state before the
 * release, and listeners that remove their own button.
 */
#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

namespace {

// "Play" on a panel with a canvas group, over a full-screen "Behind" button on a lower canvas.
struct ClickScene : UiScene {
    // These initialisers run in declaration order, and each one uses objects made above it, so the
    // members cannot be reordered freely.
    SceneObject& back = MakeCanvas("Back", -1);
    Button& behind = MakeButton(back, "Behind", {0, 0, 1280, 720});
    SceneObject& menu = MakeCanvas("Menu");
    SceneObject& panel = Box(menu, "Panel", {0, 0, 1280, 720});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& play = MakeButton(panel, "Play", {100, 100, 200, 50}, "Play");
    int playClicks = 0, behindClicks = 0;

    ClickScene() {
        play.onClick.AddListener([this] { ++playClicks; });
        behind.onClick.AddListener([this] { ++behindClicks; });
    }
};

// Sharing ClickScene as a base lets the table test build its own scene for each row, outside any
// fixture.
class ClickRules : public ::testing::Test, public ClickScene {};

struct RuleCase {
    const char* name;
    std::function<void(ClickScene&)> setup;
    bool playByPointer;
    bool behindByPointer; // the press went through to the button underneath
    bool playByCode;
};

} // namespace

TEST(ClickRulesTable, PointerAndCodeClicksHonourEveryRule) {
    // The three flags are Play by pointer, Behind by pointer, and Play by code. Two false pointer
    // flags mean the press was blocked: a non-interactable button still covers what lies below,
    // while a disabled one lets the press through.
    const RuleCase cases[] = {
        {"plain", [](ClickScene&) {}, true, false, true},
        {"button not interactable", [](ClickScene& t) { t.play.interactable = false; }, false,
         false, false},
        {"button component disabled", [](ClickScene& t) { t.play.SetEnabled(false); }, false, true,
         false},
        {"object inactive", [](ClickScene& t) { t.play.sceneObject().SetActive(false); }, false,
         true, false},
        {"canvas disabled, objects still active",
         [](ClickScene& t) { t.menu.GetComponent<Canvas>()->SetEnabled(false); }, false, true,
         false},
        {"nested canvas disabled",
         [](ClickScene& t) { t.panel.AddComponent<Canvas>().SetEnabled(false); }, false, true,
         false},
        {"group not interactable", [](ClickScene& t) { t.group.interactable = false; }, false,
         false, false},
        {"group lets the pointer through", [](ClickScene& t) { t.group.blocksRaycasts = false; },
         false, true, true},
        {"group faded out still blocks", [](ClickScene& t) { t.group.alpha = 0; }, false, false,
         false},
        {"disabled group has no effect",
         [](ClickScene& t) {
             // This alone would stop Play; disabling the group afterwards must cancel it.
             t.group.interactable = false;
             t.group.SetEnabled(false);
         },
         true, false, true},
        {"time scale 0",
         [](ClickScene& t) {
             Time::SetTimeScale(0);
             t.tw.StepFrames(3);
         },
         true, false, true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClickScene t;
        c.setup(t);
        t.Tap({150, 120});
        EXPECT_EQ(t.playClicks, c.playByPointer ? 1 : 0);
        EXPECT_EQ(t.behindClicks, c.behindByPointer ? 1 : 0);
        // Cleared so that the count below belongs to the code click alone.
        t.playClicks = 0;
        EXPECT_EQ(t.ui.Click(t.play), c.playByCode);
        EXPECT_EQ(t.playClicks, c.playByCode ? 1 : 0);
    }
}

TEST_F(ClickRules, ClickNeedsPressAndReleaseOnTheSameInteractableWidget) {
    Button& other = MakeButton(panel, "Other", {400, 100, 200, 50});
    int otherClicks = 0;
    other.onClick.AddListener([&] { ++otherClicks; });

    EXPECT_TRUE(ui.PointerDown({150, 120}));
    // x = 450 lies in Other, which spans 400 to 600, so press and release hit different buttons.
    ui.PointerMove({450, 120});
    EXPECT_FALSE(ui.PointerUp({450, 120}));
    EXPECT_EQ(playClicks + otherClicks, 0);

    // Made non-interactable between press and release: no click.
    ui.PointerDown({150, 120});
    play.interactable = false;
    EXPECT_FALSE(ui.PointerUp({150, 120}));
    EXPECT_EQ(playClicks, 0);

    // A release without a press does nothing; a press on empty screen is not caught.
    EXPECT_FALSE(ui.PointerUp({450, 120}));
    // With Behind gone, only the panel covers (1000, 600), and a bare panel does not catch the
    // pointer.
    back.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ui.PointerDown({1000, 600}));
}

TEST_F(ClickRules, ListenerThatHidesTheMenuOrDestroysTheButtonIsSafe) {
    play.onClick.AddListener([this] {
        menu.GetComponent<Canvas>()->SetEnabled(false);
        // The button goes away while its own onClick is still being raised, so this stays the
        // listener's last statement.
        DestroyImmediate(play.sceneObject());
    });
    EXPECT_TRUE(Tap({150, 120}));
    EXPECT_EQ(playClicks, 1);
    EXPECT_TRUE(Tap({150, 120})); // the menu is hidden now: the press reaches Behind
    EXPECT_EQ(behindClicks, 1);
    tw.StepFrames(1);
    EXPECT_EQ(ui.FindButtonByLabel("Play"), nullptr);
}
