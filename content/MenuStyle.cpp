/*
 * Implements the building blocks that the menu pages are assembled from. Place and Fill create a
 * child with a box, fixed or stretched; Panel, Text and MakeButton add visuals on top of them, and
 * the counters, heading and back button combine those. Each helper returns the object or component
 * it made, so callers can adjust it afterwards. Wire connects a button to a menu operation.
 */
#include "content/MenuStyle.h"

namespace Content::Menu {

using Engine::SceneObject;
using Engine::Vector2;
using namespace Engine::UI;

SceneObject& Place(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().SetAnchorPoint(anchor, size, position);
    return o;
}

SceneObject& Fill(SceneObject& parent, const std::string& name) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().StretchToParent();
    return o;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                   Vector2 position, Engine::Color color) {
    SceneObject& o = Place(parent, name, anchor, size, position);
    Image& image = o.AddComponent<Image>();
    image.sprite = k_RoundedSprite;
    image.color = color;
    return o;
}

Label& Text(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
            Engine::Color color, bool bold) {
    Label& label = Fill(parent, name).AddComponent<Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& text,
                   Vector2 anchor, Vector2 size, Vector2 position, Engine::Color color) {
    SceneObject& o = Panel(parent, name, anchor, size, position, color);
    Button& button = o.AddComponent<Button>();
    // The label scales with the button's height: a height of 76 gives a font size of 30.4.
    Text(o, "Label", text, size.y * 0.4f, Colors::White, true);
    return button;
}

void Wire(Button& button, Menu& menu, MenuOperation operation) {
    // The listener holds a Ref instead of a plain reference, so a press after the menu is gone
    // does nothing. The operation itself is not checked, so callers must not pass null.
    button.onClick.AddWiredListener([menu = Engine::Ref<Menu>(menu), operation] {
        if (Menu* m = menu.get())
            (m->*operation)();
    });
}

namespace {
Label& Counter(SceneObject& page, const std::string& name, const char* icon, float x) {
    SceneObject& bar = Panel(page, name, {0, 1}, {190, 56}, {x, -24}, Colors::Counter);
    Image& iconImage = Place(bar, "Icon", {0, 0.5f}, {40, 40}, {10, 0}).AddComponent<Image>();
    iconImage.sprite = icon;
    iconImage.raycastTarget = false;
    // The bar is 190 wide and the icon covers 10 to 50. This box ends 12 before the right edge, so
    // it covers 52 to 178 and clears the icon.
    SceneObject& textBox = Place(bar, "Amount", {1, 0.5f}, {126, 48}, {-12, 0});
    Label& amount = Text(textBox, "Text", "0", 26, Colors::White, true);
    // Replaces the centring set by Text, so the last digit keeps its place as the amount grows.
    amount.alignment = TextAnchor::MiddleRight;
    return amount;
}
} // namespace

void CoinCounter(SimpleMainMenuPage& page) {
    page.currencyText = Counter(page.sceneObject(), "CoinCounter", k_CoinSprite, 24);
}

void SpinCounter(SimpleMainMenuPage& page) {
    // The coin counter covers 24 to 214, so starting at 230 leaves a gap of 16. This one ends at
    // 420, just before the toast panel, which starts at 425 on a 1280 wide canvas.
    page.spinsText = Counter(page.sceneObject(), "SpinCounter", k_SpinSprite, 230);
}

Label& Heading(SceneObject& page, const std::string& text) {
    SceneObject& box = Place(page, "Heading", {0.5f, 1}, {760, 90}, {0, -100});
    return Text(box, "Text", text, 56, Colors::White, true);
}

Button& BackButton(SceneObject& page, Menu& menu) {
    // Anchor and pivot are at the bottom left corner, so the position is the margin from both
    // edges.
    Button& button =
        MakeButton(page, "BackButton", "Back", {0, 0}, {200, 72}, {32, 32}, Colors::Stone);
    Wire(button, menu, static_cast<MenuOperation>(&Menu::Back));
    return button;
}

} // namespace Content::Menu
