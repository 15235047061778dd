/*
 * Implements the menu's building blocks in layers. Place and Fill create a child with its
 * rectangle, Panel and Picture add an image to a placed child, and the buttons, bars, fields and
 * counters are put together from those. Text goes through one shared label helper, whether it
 * fills a parent or has a box of its own. Press handlers reach the menu through a Ref that is
 * looked up at the time of the press, so a button may outlive the menu.
 */
#include "content/style/MenuStyle.h"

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

// Unlike Panel, this dresses an object the caller already made and sets only its size, leaving
// anchor and position alone.
Image& TemplateCard(SceneObject& root, Vector2 size, Engine::Color color) {
    root.AddComponent<RectTransform>().sizeDelta = size;
    Image& card = root.AddComponent<Image>();
    card.sprite = k_RoundedSprite;
    card.color = color;
    return card;
}

Image& Picture(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
               Vector2 position, const std::string& sprite) {
    Image& image = Place(parent, name, anchor, size, position).AddComponent<Image>();
    image.sprite = sprite;
    // Lets a press pass through to whatever lies underneath, so a picture laid over a button does
    // not block it.
    image.raycastTarget = false;
    return image;
}

namespace {
// Adds the label to the given object itself. Text passes a stretched child and TextBox a placed
// one, which is the only difference between the two.
Label& CentredLabel(SceneObject& o, const std::string& text, float fontSize, Engine::Color color,
                    bool bold) {
    Label& label = o.AddComponent<Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}
} // namespace

Label& Text(SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
            Engine::Color color, bool bold) {
    return CentredLabel(Fill(parent, name), text, fontSize, color, bold);
}

Label& TextBox(SceneObject& parent, const std::string& name, const std::string& text,
               Vector2 anchor, Vector2 size, Vector2 position, float fontSize, Engine::Color color,
               bool bold) {
    return CentredLabel(Place(parent, name, anchor, size, position), text, fontSize, color, bold);
}

Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& text,
                   Vector2 anchor, Vector2 size, Vector2 position, Engine::Color color,
                   std::function<void()> onPress, const std::string& labelName) {
    SceneObject& o = Panel(parent, name, anchor, size, position, color);
    Button& button = o.AddComponent<Button>();
    Text(o, labelName, text, size.y * 0.4f, Colors::White, true);
    // An empty std::function throws when called, so it is not wired; the caller can still add a
    // listener to the returned button.
    if (onPress)
        button.onClick.AddWiredListener(std::move(onPress));
    return button;
}

Slider& LevelBar(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                 Vector2 position, float maxValue) {
    SceneObject& o = Panel(parent, name, anchor, size, position, Colors::Counter);
    Slider& slider = o.AddComponent<Slider>();
    slider.SetRange(0, maxValue);
    slider.SetWholeNumbers(true);
    // Turns off player input only; code can still set the value.
    slider.interactable = false;
    return slider;
}

InputField& TextField(SceneObject& parent, const std::string& name, const std::string& placeholder,
                      int characterLimit, Vector2 anchor, Vector2 size, Vector2 position) {
    SceneObject& o = Panel(parent, name, anchor, size, position, Colors::White);
    InputField& field = o.AddComponent<InputField>();
    field.placeholder = placeholder;
    // Text size follows the box height: a field 60 high gets size 27.
    field.fontSize = size.y * 0.45f;
    field.SetCharacterLimit(characterLimit);
    return field;
}

// Only x varies, so counters share one row, covering 24 to 80 below the page's top edge.
SceneObject& CounterBar(SceneObject& page, const std::string& name, float x) {
    return Panel(page, name, {0, 1}, {190, 56}, {x, -24}, Colors::Counter);
}

Image& CounterIcon(SceneObject& bar, const std::string& sprite) {
    return Picture(bar, "Icon", {0, 0.5f}, {40, 40}, {10, 0}, sprite);
}

namespace {
Label& Counter(SceneObject& page, const std::string& name, const char* icon, float x) {
    SceneObject& bar = CounterBar(page, name, x);
    CounterIcon(bar, icon);
    SceneObject& textBox = Place(bar, "Amount", {1, 0.5f}, {126, 48}, {-12, 0});
    Label& amount = Text(textBox, "Text", "0", 26, Colors::White, true);
    // Text centres its label; aligning it right keeps the last digit in place as the amount grows
    // towards the icon.
    amount.alignment = TextAnchor::MiddleRight;
    return amount;
}
} // namespace

void CoinCounter(SimpleMainMenuPage& page) {
    page.currencyText = Counter(page.sceneObject(), "CoinCounter", k_CoinSprite, 24);
}

// The coin bar starts at 24 and is 190 wide, so it ends at 214; starting at 230 leaves a gap of
// 16. Widening the bars means moving this one too.
void SpinCounter(SimpleMainMenuPage& page) {
    page.spinsText = Counter(page.sceneObject(), "SpinCounter", k_SpinSprite, 230);
}

// Starts 100 below the top edge, under the counter row that ends at 80. The offset matters because
// on a 1280 wide page the heading's box spans 260 to 1020, while the spin counter reaches 420.
Label& Heading(SceneObject& page, const std::string& text) {
    SceneObject& box = Place(page, "Heading", {0.5f, 1}, {760, 90}, {0, -100});
    return Text(box, "Text", text, 56, Colors::White, true);
}

// The returned handler keeps its own copy of the page reference and a Ref to the menu, so it can
// be stored and called later. Once the menu is gone, it neither changes the page nor plays the
// sound.
std::function<void()> ShowPageWithSound(Menu& menu, Core::UI::PageRef page) {
    return [ref = Engine::Ref<Menu>(menu), page] {
        if (Menu* m = ref.get()) {
            m->ChangePage(page);
            m->PlayButtonSoundFx();
        }
    };
}

// The cast gives the pointer exactly the type MenuOperation. On deduces its target type from both
// arguments, and they must agree, even if Back is overloaded or inherited from a base class.
Button& BackButton(SceneObject& page, Menu& menu) {
    return MakeButton(page, "BackButton", "Back", {0, 0}, {200, 72}, {32, 32}, Colors::Stone,
                      On(menu, static_cast<MenuOperation>(&Menu::Back)));
}

} // namespace Content::Menu
