/*
 * Drives sliders, toggles, input fields and dropdowns through UISystem's pointer and typing calls
 * and through their own setters. Listeners append what they are told to a vector, and each test
 * compares that vector with the expected sequence, so a repeated, missing or misplaced
 * notification fails. The checks depend on order: each step starts from the value, focus or open
 * list that the step before it left.
 */
#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

TEST_F(UiTest, SliderClampsAndReportsOnlyRealChanges) {
    tw.ExpectWarning("[UI] Slider Volume refused a non-finite value");
    SceneObject& canvas = MakeCanvas("C");
    Slider& slider = Box(canvas, "Volume", {0, 0, 100, 20}).AddComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider.SetRange(0, 10);
    slider.SetValue(15);
    // The 15 before was clamped to 10, so this sets the value it already has and adds nothing to
    // seen.
    slider.SetValue(10);
    slider.SetValue(-5);
    slider.SetValue(NAN);
    EXPECT_TRUE(tw.log().Contains("[UI] Slider Volume refused a non-finite value"));
    slider.SetRange(8, 2); // taken as 2..8: the value 0 moves up to 2
    EXPECT_EQ(slider.minValue(), 2);
    EXPECT_EQ(slider.maxValue(), 8);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    // Changes the value to 5 without an entry in seen; the normalized value is then (5 - 2) / 6 =
    // 0.5.
    slider.SetValueWithoutNotify(5);
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 2, 3}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);

    // Pressing and dragging along the box: 2 + 0.25 * 6 = 3.5, then 6.5, then the end.
    seen.clear();
    // With whole numbers still on, the drag could not report 3.5 and 6.5.
    slider.SetWholeNumbers(false);
    ui.PointerDown({25, 10});
    // Same point as the press, so the value stays 3.5 and is not reported twice.
    ui.PointerMove({25, 10});
    ui.PointerMove({75, 10});
    ui.PointerMove({500, 10});
    ui.PointerUp({500, 10});
    EXPECT_EQ(seen, (std::vector<float>{3.5f, 6.5f, 8}));

    // A press at x = 25 would give 3.5 again if the slider still took input; the value has to stay
    // 8.
    slider.interactable = false;
    ui.PointerDown({25, 10});
    ui.PointerUp({25, 10});
    EXPECT_EQ(slider.value(), 8);
}

TEST_F(UiTest, ToggleFlipsOnClickAndReportsChangesOnly) {
    SceneObject& canvas = MakeCanvas("C");
    Toggle& toggle = Box(canvas, "Music", {0, 0, 50, 50}).AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The tap turns the toggle on and the click turns it off. SetIsOn(false) then changes nothing
    // and the last call is silent, so seen holds two entries although the toggle ends on.
    EXPECT_TRUE(Tap({25, 25}));
    EXPECT_TRUE(ui.Click(toggle));
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.isOn());
}

namespace {

// Members are initialised in the order they are declared, after the UiTest base: the canvas has to
// come before the field and the button, which are built as its children.
class NameField : public UiTest {
protected:
    SceneObject& canvas = MakeCanvas("C");
    InputField& field = Box(canvas, "NameField", {0, 0, 300, 40}).AddComponent<InputField>();
    Button& ok = MakeButton(canvas, "Ok", {400, 0, 100, 40}, "OK");
    std::vector<std::string> changes, ends;

    void SetUp() override {
        field.SetCharacterLimit(5);
        field.onValueChanged.AddListener([this](std::string t) { changes.push_back(t); });
        field.onEndEdit.AddListener([this](std::string t) { ends.push_back(t); });
    }
};

} // namespace

TEST_F(NameField, TypingHonoursTheCharacterLimitInCharactersAndSubmitEndsTheEdit) {
    ui.TypeText("ignored while not focused");
    EXPECT_TRUE(Tap({10, 10}));
    EXPECT_EQ(ui.focusedInputField(), &field);
    // One call gives one notification with the text after the cut, not one for each character.
    ui.TypeText("Hello World");
    EXPECT_EQ(field.text(), "Hello");
    // The field is full, so this adds nothing and reports nothing; the Backspace then leaves
    // "Hell".
    ui.TypeText("!");
    ui.Backspace();
    ui.TypeText("\xC3\xA9\xE2\x82\xAC"); // "é€": one fits
    EXPECT_EQ(field.text(), "Hell\xC3\xA9");
    ui.Backspace();           // removes the whole two-byte character
    ui.TypeText("a\x01\xFF"); // control and malformed bytes dropped
    EXPECT_EQ(field.text(), "Hella");
    ui.Submit();
    EXPECT_FALSE(field.isFocused());
    // Submit took the focus away, so this reaches no field and leaves no entry in changes.
    ui.TypeText("x");
    EXPECT_EQ(changes,
              (std::vector<std::string>{"Hello", "Hell", "Hell\xC3\xA9", "Hell", "Hella"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Hella"}));

    // A lower limit also cuts the text already there, and SetText is held to the same limit as
    // typing.
    field.SetCharacterLimit(2);
    EXPECT_EQ(field.text(), "He");
    field.SetText("Longer than two");
    EXPECT_EQ(field.text(), "Lo");
}

TEST_F(NameField, ClickingElsewhereNewlineOrHidingEndsTheEdit) {
    int okClicks = 0;
    ok.onClick.AddListener([&] { ++okClicks; });
    ui.Click(field);
    ui.TypeText("Ann");
    // The point lies on the Ok button. The one tap has to do both things: end the edit with "Ann"
    // and click the button.
    EXPECT_TRUE(Tap({450, 20}));
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));

    ui.Click(field);
    // The newline ends the edit where it stands: "e" is appended to "Ann", and what follows the
    // newline is dropped.
    ui.TypeText("e\nignored");
    EXPECT_EQ(field.text(), "Anne");
    EXPECT_EQ(ui.focusedInputField(), nullptr);

    ui.Click(field);
    // Hiding the canvas ends the edit as well, which gives the second "Anne" in ends; the "s"
    // typed afterwards finds no focused field.
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    ui.TypeText("s");
    EXPECT_EQ(field.text(), "Anne");
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann", "Anne", "Anne"}));
}

TEST_F(UiTest, DropdownOpensChoosesAndClosesAndReportsChangesOnly) {
    SceneObject& canvas = MakeCanvas("C");
    // This button lies under the dropdown and its list, so a tap that got through would show up in
    // behindClicks.
    Button& behind = MakeButton(canvas, "Behind", {0, 0, 1280, 720});
    int behindClicks = 0;
    behind.onClick.AddListener([&] { ++behindClicks; });
    Dropdown& quality = Box(canvas, "Quality", {100, 500, 200, 30}).AddComponent<Dropdown>();
    quality.options = {"Low", "Medium", "High"};
    std::vector<int> seen;
    quality.onValueChanged.AddListener([&](int v) { seen.push_back(v); });

    // Clamped to the last option, 2, so the next call changes nothing and seen gets a single 2.
    quality.SetValue(5);
    quality.SetValue(2);
    EXPECT_EQ(quality.captionText(), "High");

    EXPECT_TRUE(Tap({150, 515}));
    EXPECT_EQ(ui.openDropdown(), &quality);
    EXPECT_EQ(ui.WidgetAt({150, 485}), &quality.sceneObject()); // option 0 lies over Behind
    EXPECT_TRUE(Tap({150, 485}));
    EXPECT_EQ(ui.openDropdown(), nullptr);
    EXPECT_EQ(quality.value(), 0);

    Tap({150, 515});
    Tap({900, 100}); // outside the list: only closes it
    EXPECT_EQ(ui.openDropdown(), nullptr);
    // The closing tap landed on Behind, but it is used up by closing the list.
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(quality.value(), 0);

    // Works with the list closed too. Index 3 is past the last of three options: it is refused and
    // adds nothing to seen.
    EXPECT_TRUE(ui.ChooseOption(quality, 1));
    EXPECT_FALSE(ui.ChooseOption(quality, 3));
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));

    // Near the bottom of the screen the list opens upwards.
    quality.GetComponent<RectTransform>()->anchoredPosition = {100, 10};
    ui.Click(quality);
    // The box now spans y = 10 to 40, so y = 45 is just above its top edge.
    EXPECT_EQ(ui.WidgetAt({150, 45}), &quality.sceneObject());
    EXPECT_TRUE(Tap({150, 45})); // the last option sits nearest the widget
    EXPECT_EQ(quality.value(), 2);

    // With no options the value falls back to 0 and the caption is empty.
    quality.options.clear();
    quality.SetValue(4);
    EXPECT_EQ(quality.value(), 0);
    EXPECT_EQ(quality.captionText(), "");
}
