/*
 * Makes the basic widgets of the reward pages as child objects. Everything goes through Place,
 * which creates the child and its RectTransform; Box, Picture and Text add one component on top,
 * and MakeButton and Counter combine those. The returned references point at components living on
 * the new children, so callers can adjust them further.
 */
#include "content/rewards/RewardPageKit.h"

namespace Content::RewardKit {

using Engine::SceneObject;
using Engine::Vector2;
using namespace Engine::UI;

namespace {
constexpr const char* k_RoundedSprite = "ui/rounded";
}

SceneObject& Place(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<RectTransform>().SetAnchorPoint(anchor, size, position);
    return o;
}

Image& Box(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
           Vector2 position, Engine::Color color) {
    Image& image = Place(parent, name, anchor, size, position).AddComponent<Image>();
    image.sprite = k_RoundedSprite;
    image.color = color;
    return image;
}

Image& Picture(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
               Vector2 position, const std::string& sprite) {
    Image& image = Place(parent, name, anchor, size, position).AddComponent<Image>();
    image.sprite = sprite;
    // Lets a picture lie over a button without taking its clicks.
    image.raycastTarget = false;
    return image;
}

Label& Text(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
            Vector2 size, Vector2 position, float fontSize, Engine::Color color) {
    Label& label = Place(parent, name, anchor, size, position).AddComponent<Label>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    return label;
}

Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& text,
                   Vector2 anchor, Vector2 size, Vector2 position, Engine::Color color,
                   std::function<void()> onPress) {
    // The Button shares the box's object, so the whole coloured area is the button and the label
    // is just a child on top.
    Image& box = Box(parent, name, anchor, size, position, color);
    Button& button = box.sceneObject().AddComponent<Button>();
    Label& label = box.sceneObject().CreateChild("Label").AddComponent<Label>();
    label.sceneObject().AddComponent<RectTransform>().StretchToParent();
    label.text = text;
    // Text size follows the button's height: 60 high gives 24.
    label.fontSize = size.y * 0.4f;
    label.color = Colors::White;
    label.bold = true;
    label.alignment = TextAnchor::MiddleCenter;
    // An empty std::function would throw when called, so a button without an action gets no
    // listener.
    if (onPress)
        button.onClick.AddWiredListener(std::move(onPress));
    return button;
}

Label& Counter(SceneObject& page, const std::string& name, float x) {
    Image& bar = Box(page, name, {0, 1}, {190, 56}, {x, -24}, Colors::Counter);
    // Returns the amount's label, not the bar, since the number is what callers update. The text
    // box leaves 10 free at the sides and 4 above and below.
    return Text(bar.sceneObject(), "Amount", "0", {0.5f, 0.5f}, {170, 48}, {}, 26, Colors::White);
}

} // namespace Content::RewardKit
