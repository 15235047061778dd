/*
 * Builds menu widgets in code, as child scene objects that get their components on the spot. A box
 * is either stretched over its parent or given a fixed size at an anchor point, and the rounded
 * image, label or control is then added to that same object. The control builders hand back the
 * component they added, so the caller can go on to wire or fill it. CoinCounter instead leaves its
 * label in the page it is given.
 */
#include "content/stable/StableWidgets.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Content::StableUi {

using Engine::SceneObject;
using Engine::Vector2;
using namespace Engine::UI;

namespace {

SceneObject& Fill(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().StretchToParent();
    return o;
}

Label& CentredText(SceneObject& box, const std::string& text, float fontSize, Engine::Color color,
                   bool bold) {
    Label& label = Fill(box, "Text").AddComponent<Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

SceneObject& Rounded(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                     Vector2 position, Engine::Color color) {
    SceneObject& o = Place(parent, name, anchor, size, position);
    Image& image = o.AddComponent<Image>();
    image.sprite = k_RoundedSprite;
    image.color = color;
    return o;
}

} // namespace

SimpleMainMenuPage& Page(SceneObject& menuCanvas, const std::string& name) {
    SceneObject& o = Fill(menuCanvas, name);
    Canvas& canvas = o.AddComponent<Canvas>();
    // The page starts hidden but its object stays active, so showing it later only takes enabling
    // this canvas through the reference stored below.
    canvas.SetEnabled(false);
    SimpleMainMenuPage& page = o.AddComponent<SimpleMainMenuPage>();
    page.canvas = Engine::Ref<Canvas>(canvas);
    return page;
}

SceneObject& Place(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().SetAnchorPoint(anchor, size, position);
    return o;
}

// The label sits on the placed box itself, with no child between, so a caller can change the
// returned label's alignment without touching the layout.
Label& TextBox(SceneObject& parent, const std::string& name, const std::string& text,
               Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
               Engine::Color color) {
    SceneObject& box = Place(parent, name, anchor, size, position);
    Label& label = box.AddComponent<Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = true;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

Engine::UI::Button& MakeButton(SceneObject& parent, const std::string& name,
                               const std::string& text, Vector2 anchor, Vector2 size,
                               Vector2 position, Engine::Color color) {
    SceneObject& o = Rounded(parent, name, anchor, size, position, color);
    Engine::UI::Button& button = o.AddComponent<Engine::UI::Button>();
    // The label goes on a stretched child, so it follows the button's box. Its size comes from the
    // height: a button 70 high gets text of size 28.
    CentredText(o, text, size.y * 0.4f, Colors::White, true);
    return button;
}

Slider& LevelBar(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                 Vector2 position, float maxValue) {
    SceneObject& o = Rounded(parent, name, anchor, size, position, Colors::Counter);
    Slider& slider = o.AddComponent<Slider>();
    slider.SetRange(0, maxValue);
    slider.SetWholeNumbers(true);
    // The bar only displays a level: code sets the value and the player cannot drag it.
    slider.interactable = false;
    return slider;
}

InputField& TextField(SceneObject& parent, const std::string& name, const std::string& placeholder,
                      int characterLimit, Vector2 anchor, Vector2 size, Vector2 position) {
    SceneObject& o = Rounded(parent, name, anchor, size, position, Colors::White);
    InputField& field = o.AddComponent<InputField>();
    field.placeholder = placeholder;
    field.fontSize = size.y * 0.45f;
    field.SetCharacterLimit(characterLimit);
    return field;
}

// Measured from the bar's left edge, the icon covers 10 to 50 and the amount 52 to 178, which
// leaves 12 free at the right end of the 190 wide bar.
void CoinCounter(SimpleMainMenuPage& page) {
    SceneObject& bar =
        Rounded(page.sceneObject(), "CoinCounter", {0, 1}, {190, 56}, {24, -24}, Colors::Counter);
    Image& icon = Place(bar, "Icon", {0, 0.5f}, {40, 40}, {10, 0}).AddComponent<Image>();
    icon.sprite = "ui/coin";
    icon.raycastTarget = false;
    Label& amount = TextBox(bar, "Amount", "0", {1, 0.5f}, {126, 48}, {-12, 0}, 26, Colors::White);
    // Replaces the centring done by TextBox, so a longer number grows towards the icon while its
    // last digit stays put.
    amount.alignment = TextAnchor::MiddleRight;
    page.currencyText = amount;
}

Label& Heading(SceneObject& page, const std::string& text) {
    return TextBox(page, "Heading", text, {0.5f, 1}, {760, 80}, {0, -60}, 52, Colors::White);
}

} // namespace Content::StableUi
