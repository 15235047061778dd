#pragma once
// The few building blocks the reward pages are made of, in the look of the main menu (rounded
// boxes, centred labels, pages with their own disabled canvas) on its 1280x720 layout.

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>

namespace Content::RewardKit {

namespace Colors {
inline const Engine::Color Ink{0.16f, 0.20f, 0.27f, 1};
inline const Engine::Color White{1, 1, 1, 1};
inline const Engine::Color Card{1, 0.98f, 0.94f, 1};
inline const Engine::Color Grass{0.30f, 0.69f, 0.31f, 1};
inline const Engine::Color Sky{0.26f, 0.62f, 0.96f, 1};
inline const Engine::Color Sun{1.0f, 0.72f, 0.18f, 1};
inline const Engine::Color Berry{0.91f, 0.33f, 0.42f, 1};
inline const Engine::Color Stone{0.55f, 0.60f, 0.66f, 1};
inline const Engine::Color Counter{0.10f, 0.16f, 0.25f, 0.70f};
} // namespace Colors

/// A child with a box of `size` at an anchor point of its parent (pivot on the same point).
Engine::SceneObject& Place(Engine::SceneObject& parent, const std::string& name,
                           Engine::Vector2 anchor, Engine::Vector2 size,
                           Engine::Vector2 position = {});
/// A rounded box of one colour.
Engine::UI::Image& Box(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 anchor,
                       Engine::Vector2 size, Engine::Vector2 position, Engine::Color color);
/// A picture that does not catch the pointer.
Engine::UI::Image& Picture(Engine::SceneObject& parent, const std::string& name,
                           Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position,
                           const std::string& sprite);
/// A centred text in a box.
Engine::UI::Label& Text(Engine::SceneObject& parent, const std::string& name,
                        const std::string& text, Engine::Vector2 anchor, Engine::Vector2 size,
                        Engine::Vector2 position, float fontSize,
                        Engine::Color color = Colors::Ink);
/// A rounded button with a centred white label in a child "Label"; `onPress` is wired (scene
/// data, never removed by code) when given.
Engine::UI::Button& MakeButton(Engine::SceneObject& parent, const std::string& name,
                               const std::string& text, Engine::Vector2 anchor,
                               Engine::Vector2 size, Engine::Vector2 position, Engine::Color color,
                               std::function<void()> onPress = {});
/// A coin or spin counter at the top left of a page; its label is the amount.
Engine::UI::Label& Counter(Engine::SceneObject& page, const std::string& name, float x);

/// A page stretched over the menu's canvas with its own canvas, disabled until shown.
template <class Page> Page& MakePage(Engine::SceneObject& menuCanvas, const std::string& name) {
    Engine::SceneObject& object = menuCanvas.CreateChild(name);
    object.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& canvas = object.AddComponent<Engine::UI::Canvas>();
    canvas.SetEnabled(false);
    Page& page = object.AddComponent<Page>();
    page.canvas = Engine::Ref<Engine::UI::Canvas>(canvas);
    return page;
}

/// Runs `action` on the component while it lives (for wiring buttons to page operations).
template <class T> std::function<void()> On(T& component, void (T::*action)()) {
    return [target = Engine::Ref<T>(component), action] {
        if (T* t = target.get())
            (t->*action)();
    };
}

} // namespace Content::RewardKit
