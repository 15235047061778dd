/*
 * Plays touches and key presses into a HUD and checks building by touch, the switch between input
 * schemes and the placing of the button cards. TouchRig adds the switcher, both schemes and two
 * cards to the base rig, whose world, sandbox and UI already exist by then. A test feeds the input
 * system, steps frames so the schemes can react, and then reads the UI state, the cards and the
 * money.
 */
#include "HudRig.h"

#include "battle/ui/InputSchemes.h"
#include "battle/ui/KeyboardMouseInput.h"
#include "battle/ui/TouchInput.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace HudTesting;
namespace TD = TowerDefense;

namespace {

// A moving card of 200 x 100 screen pixels on a canvas of its own.
TD::UI::MovingCanvas& Card(const char* name) {
    SceneObject& root = CreateObject(name);
    root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& moving = root.AddComponent<TD::UI::MovingCanvas>();
    moving.canvasEnabled = root.AddComponent<Engine::UI::Canvas>();
    SceneObject& card = root.CreateChild("Card");
    // The card has a fixed size inside a root stretched over its parent, so the card can be moved
    // while the canvas stays put.
    auto& box = card.AddComponent<Engine::UI::RectTransform>();
    box.SetAnchorPoint({0.5f, 0.5f}, {200, 100});
    moving.content = box;
    return moving;
}

struct TouchRig : HudRig {
    TD::Input::TowerDefenseInputSchemeSwitcher* switcher = nullptr;
    TD::Input::TowerDefenseKeyboardMouseInput* mouse = nullptr;
    TD::Input::TowerDefenseTouchInput* touch = nullptr;
    TD::UI::MovingCanvas* confirm = nullptr;
    TD::UI::MovingCanvas* invalid = nullptr;

    explicit TouchRig(int32_t money = 100) : HudRig(money) {
        // The schemes and cards are connected while the scope is open, so the components start
        // with their references in place.
        World::BuildScope scope(tw.world());
        SceneObject& input = CreateObject("Input");
        switcher = &input.AddComponent<TD::Input::TowerDefenseInputSchemeSwitcher>();
        mouse = &input.AddComponent<TD::Input::TowerDefenseKeyboardMouseInput>();
        touch = &input.AddComponent<TD::Input::TowerDefenseTouchInput>();
        // Both schemes sit on one object; the switcher decides which of them is enabled. The mouse
        // is the current one until a touch arrives.
        switcher->inputSchemes = {mouse, touch};
        confirm = &Card("Confirm");
        invalid = &Card("Invalid");
        touch->confirmationButtons = *confirm;
        touch->invalidButtons = *invalid;
    }
    InputSystem& input() { return tw.world().GetSystem<InputSystem>(); }
    // Press and release fall in separate frames, so the touch is seen to begin before it ends. One
    // more frame passes before the caller looks at the result.
    void Tap(TD::UI::PointerInfo at) {
        input().BeginTouch(1, at.screenPosition);
        tw.StepFrames(1);
        input().EndTouch(1);
        tw.StepFrames(1);
        tw.StepFrames(1);
    }
    // Drops the depth that the camera returns with the point.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

} // namespace

TEST(TouchInput, TapsShowTheRightButtonsAndConfirmBuys) {
    TouchRig rig(100);
    // Placed directly through the sandbox, this tower costs nothing: the player still has 100
    // until the confirmed one takes 20.
    rig.sandbox.PlaceTower(rig.laser(), {1, 1});
    rig.tw.StepFrames(1);
    rig.Tap({{5, 5}}); // a first touch hands the game to the touch scheme
    ASSERT_EQ(rig.switcher->current(), rig.touch);
    EXPECT_FALSE(rig.mouse->enabled());

    // Entering the build mode puts the ghost under the middle of the screen: cell (2, 1).
    rig.ui->SetToBuildMode(rig.laser());
    EXPECT_EQ(rig.ui->gridPosition(), (IntVector2{2, 1}));
    EXPECT_FALSE(rig.confirm->shown());
    EXPECT_FALSE(rig.invalid->shown());
    // A tap moves the ghost, and the cell below decides which card shows. The two cards are never
    // both expected.
    rig.Tap(rig.PointerAt({1, 1})); // on the tower: not here
    EXPECT_TRUE(rig.invalid->shown());
    EXPECT_FALSE(rig.confirm->shown());
    rig.Tap(rig.PointerAt({4, 3}));
    EXPECT_TRUE(rig.confirm->shown());
    EXPECT_FALSE(rig.invalid->shown());
    // Confirming buys at the ghost's cell, leaves the build mode and takes the price: 100 - 20 =
    // 80.
    rig.touch->OnConfirm();
    EXPECT_TRUE(rig.sandbox.grid().IsOccupied({4, 3}));
    EXPECT_EQ(rig.money(), 80);
    EXPECT_EQ(rig.ui->state(), State::Normal);

    // Cancel gives up; a tap on a tower in the normal state selects it.
    rig.ui->SetToBuildMode(rig.laser());
    rig.Tap(rig.PointerAt({0, 0}));
    rig.touch->OnCancel();
    EXPECT_EQ(rig.ui->state(), State::Normal);
    EXPECT_FALSE(rig.confirm->shown());
    EXPECT_EQ(rig.money(), 80);
    rig.Tap(rig.PointerAt({4, 3}));
    ASSERT_NE(rig.ui->currentSelectedTower(), nullptr);
}

TEST(TouchInput, MoneyArrivingSwapsTheInvalidButtonsForConfirm) {
    // The laser costs 20, so 10 is too little, and the 10 added below makes it just enough.
    TouchRig rig(10);
    rig.Tap({{5, 5}});
    rig.ui->SetToBuildMode(rig.laser());
    rig.Tap(rig.PointerAt({2, 2}));
    ASSERT_TRUE(rig.invalid->shown()); // a free cell, but too little money
    rig.sandbox.level().currency().AddCurrency(10);
    // No frame is stepped after the money arrives, so the swap has to happen within the currency
    // notification itself.
    EXPECT_TRUE(rig.confirm->shown());
    EXPECT_FALSE(rig.invalid->shown());
}

TEST(TouchInput, DraggingTheGhostCarriesItAndShowsTheButtonsWhereLetGo) {
    TouchRig rig(100);
    rig.Tap({{5, 5}});
    rig.ui->SetToBuildMode(rig.laser());
    rig.tw.StepFrames(30); // the ghost has glided to its cell
    // The touch must begin on the ghost to count as a drag, so its screen position is read after
    // the glide has ended.
    const Vector2 ghost = rig.ScreenOf(rig.ui->currentGhost()->transform().position());
    rig.input().BeginTouch(2, ghost);
    rig.tw.StepFrames(1);
    // The target lies in another cell, which makes the touch a drag and takes the ghost's grid
    // position along.
    rig.input().MoveTouch(2, rig.PointerAt({0, 3}).screenPosition);
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.ui->state(), State::BuildingWithDrag);
    EXPECT_EQ(rig.ui->gridPosition(), (IntVector2{0, 3}));
    // Letting go ends the drag but not the build mode: the ghost waits for a confirmation at its
    // new cell.
    rig.input().EndTouch(2);
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.ui->state(), State::Building);
    EXPECT_TRUE(rig.confirm->shown());
}

TEST(InputSchemeSwitcher, FollowsThePlayerAndRestsWhilePaused) {
    TouchRig rig;
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.switcher->current(), rig.mouse);
    EXPECT_TRUE(rig.mouse->enabled());
    EXPECT_FALSE(rig.touch->enabled());
    rig.Tap({{5, 5}});
    EXPECT_EQ(rig.switcher->current(), rig.touch);
    EXPECT_FALSE(rig.mouse->enabled());

    rig.ui->Pause();
    // Pausing disables the scheme in use without forgetting it, so unpausing can enable the same
    // one again.
    EXPECT_FALSE(rig.touch->enabled());
    rig.input().PressKey(Key::A); // no switch while paused
    rig.tw.StepFrames(1);
    // The key is let go so that pressing it again after the pause counts as a new press.
    rig.input().ReleaseKey(Key::A);
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.switcher->current(), rig.touch);
    rig.ui->Unpause();
    EXPECT_TRUE(rig.touch->enabled());
    rig.input().PressKey(Key::A);
    rig.tw.StepFrames(1);
    rig.input().ReleaseKey(Key::A);
    EXPECT_EQ(rig.switcher->current(), rig.mouse);
    EXPECT_TRUE(rig.mouse->enabled());
    EXPECT_FALSE(rig.touch->enabled());
}

TEST(MovingCanvas, StaysWholeOnTheScreen) {
    Testing::TestWorld tw;
    TD::UI::MovingCanvas& card = Card("Card");
    // The offset lifts the card 50 pixels above the point it is asked to go to.
    card.offset = {0, 50};
    tw.StepFrames(1);
    struct Row {
        Vector2 at, expected;
    };
    const float w = float(Screen::width()), h = float(Screen::height());
    // The card's half size is 100 x 50, so its centre must keep that far from the edges. (0, 0)
    // becomes (0, 50) with the offset and is then pushed to (100, 50). The first row needs no
    // pushing, provided the screen is at least 740 x 400.
    for (const Row& row : {Row{{640, 300}, {640, 350}}, Row{{0, 0}, {100, 50}},
                           Row{{w, h}, {w - 100, h - 50}}, Row{{w + 500, 10}, {w - 100, 60}}}) {
        SCOPED_TRACE(std::to_string(row.at.x) + ", " + std::to_string(row.at.y));
        card.TryMove(row.at);
        const Vector2 p = card.content->ScreenPosition();
        EXPECT_NEAR(p.x, row.expected.x, 0.5f);
        EXPECT_NEAR(p.y, row.expected.y, 0.5f);
    }
}
