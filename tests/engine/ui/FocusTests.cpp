// Keyboard and game-pad focus: moves by links and by geometry, presses, and the keys of a frame.

#include "UiFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace Engine::UI::Testing {

namespace {
using Move = UISystem::MoveDirection;

// A page of two rows: A B C along the top, D E below, a slider beneath them all.
class FocusTest : public UiTest {
protected:
    FocusTest() {
        SceneObject& canvas = MakeCanvas("Menu");
        canvas.GetComponent<Canvas>()->keyboardNavigation = true;
        for (auto [name, r] : {std::pair{"A", Rect{100, 500, 100, 50}},
                               {"B", {300, 500, 100, 50}},
                               {"C", {500, 500, 100, 50}},
                               {"D", {180, 380, 100, 50}},
                               {"E", {420, 380, 100, 50}}}) {
            Button& b = MakeButton(canvas, name, r);
            b.onClick.AddListener([this, n = std::string(name)] { pressed += n; });
            buttons[name] = &b;
        }
        slider = &Box(canvas, "Slider", {100, 250, 400, 30}).AddComponent<Slider>();
        slider->SetRange(0, 10);
        ui.SetScreenSize({800, 600});
    }
    std::string Focused() {
        Selectable* s = ui.focusedWidget();
        return s ? s->sceneObject().name : "none";
    }
    void Tap(Key key) {
        InputSystem& input = tw.world().GetSystem<InputSystem>();
        input.PressKey(key);
        input.ReleaseKey(key);
        tw.StepFrames(1);
    }
    std::map<std::string, Button*> buttons;
    Slider* slider = nullptr;
    std::string pressed;
};
} // namespace

TEST_F(FocusTest, MovesByGeometryFromTheTopLeftAndByLinksWhenSet) {
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(ui.isFocusFrameShown());
    // Each row: the moves made one after the other, and where the focus is after each.
    const std::pair<Move, const char*> walk[] = {
        {Move::Down, "A"}, // the first move focuses the first widget
        {Move::Right, "B"}, {Move::Right, "C"},     {Move::Right, "C"}, // nothing further right
        {Move::Down, "E"},  {Move::Left, "D"},      {Move::Up, "A"},    // the nearest straight on
        {Move::Down, "D"},  {Move::Down, "Slider"},
    };
    for (const auto& [move, expected] : walk) {
        ui.Navigate(move);
        EXPECT_EQ(Focused(), expected);
    }
    EXPECT_TRUE(ui.isFocusFrameShown());

    // A link wins over geometry; Explicit without a link stays.
    ASSERT_TRUE(ui.SetFocus(*buttons["A"]));
    buttons["A"]->navigation.selectOnRight = buttons["E"];
    ui.Navigate(Move::Right);
    EXPECT_EQ(Focused(), "E");
    buttons["E"]->navigation.mode = NavigationMode::Explicit;
    ui.Navigate(Move::Left);
    EXPECT_EQ(Focused(), "E");
    // A link to a widget that cannot take the focus is passed over.
    buttons["E"]->navigation = {};
    buttons["E"]->navigation.selectOnLeft = buttons["C"];
    buttons["C"]->interactable = false;
    ui.Navigate(Move::Left);
    EXPECT_EQ(Focused(), "D");
}

TEST_F(FocusTest, KeysMoveAndPressAndASliderTakesLeftAndRight) {
    Tap(Key::Right); // shows the focus on A
    Tap(Key::Right);
    Tap(Key::Enter);
    Tap(Key::Space); // the pad's A
    EXPECT_EQ(pressed, "BB");

    ASSERT_TRUE(ui.SetFocus(*slider));
    Tap(Key::Right);
    Tap(Key::Right);
    Tap(Key::Left);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(Focused(), "Slider");
}

TEST_F(FocusTest, ThePointerHidesTheFrameAndAHiddenWidgetLosesTheFocus) {
    ui.Navigate(Move::Down);
    ui.Navigate(Move::Right);
    ASSERT_EQ(Focused(), "B");
    // A click moves the focus to what it clicked and hides the frame until the next key.
    EXPECT_TRUE(UiScene::Tap({550, 520}));
    EXPECT_EQ(Focused(), "C");
    EXPECT_FALSE(ui.isFocusFrameShown());
    ui.Navigate(Move::Left);
    EXPECT_EQ(Focused(), "C") << "the first key only shows where the focus is";
    EXPECT_TRUE(ui.isFocusFrameShown());

    buttons["C"]->sceneObject().SetActive(false);
    EXPECT_EQ(Focused(), "none");
    ui.Navigate(Move::Down);
    EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusTest, CanvasesWithoutNavigationAndTypingKeepTheirKeys) {
    SceneObject& hud = MakeCanvas("Hud", 1);
    Button& pause = MakeButton(hud, "Pause", {700, 550, 80, 40});
    for (auto& [name, b] : buttons)
        b->sceneObject().SetActive(false);
    slider->sceneObject().SetActive(false);
    EXPECT_FALSE(ui.Navigate(Move::Down)) << "a ride's buttons are not in the focus";
    EXPECT_FALSE(ui.SetFocus(pause));

    buttons["A"]->sceneObject().SetActive(true);
    SceneObject& menu = *ui.Find("Menu");
    InputField& field = Box(menu, "Name", {100, 100, 300, 40}).AddComponent<InputField>();
    ASSERT_TRUE(ui.SetFocus(*buttons["A"]));
    ASSERT_TRUE(ui.Click(field));
    Tap(Key::Down);
    Tap(Key::Space);
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(pressed, "");
    // The Enter that ends the edit does not press the focused widget as well.
    ui.Submit();
    Tap(Key::Enter);
    EXPECT_EQ(pressed, "");
    Tap(Key::Enter);
    EXPECT_EQ(pressed, "A");
}

} // namespace Engine::UI::Testing
