#pragma once
// The widgets of the stable's pages, drawn like the rest of the main menu (rounded boxes,
// white bold captions, a 1280x720 reference screen), and the wiring of their buttons to the
// pages' components. Buttons call their component through a weak reference, so a press after
// the component is gone does nothing.

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "ui/menus/SimpleMainMenuPage.h"

#include <string>

namespace Content::StableUi {

inline constexpr const char* k_RoundedSprite = "ui/rounded";

namespace Colors {
inline const Engine::Color Ink{0.16f, 0.20f, 0.27f, 1};
inline const Engine::Color White{1, 1, 1, 1};
inline const Engine::Color Card{1, 0.98f, 0.94f, 0.92f};
inline const Engine::Color Grass{0.30f, 0.69f, 0.31f, 1};
inline const Engine::Color Sky{0.26f, 0.62f, 0.96f, 1};
inline const Engine::Color Sun{1.0f, 0.72f, 0.18f, 1};
inline const Engine::Color Berry{0.91f, 0.33f, 0.42f, 1};
inline const Engine::Color Stone{0.55f, 0.60f, 0.66f, 1};
inline const Engine::Color Counter{0.10f, 0.16f, 0.25f, 0.70f};
} // namespace Colors

/// A page under the menu's canvas with its own canvas, hidden until the menu shows it; the
/// page's component is added by the caller (it may carry a page controller beside it).
SimpleMainMenuPage& Page(Engine::SceneObject& menuCanvas, const std::string& name);
/// A child box of `size` at an anchor point of its parent.
Engine::SceneObject& Place(Engine::SceneObject& parent, const std::string& name,
                           Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position);
/// A centred text in its own box.
Engine::UI::Label& TextBox(Engine::SceneObject& parent, const std::string& name,
                           const std::string& text, Engine::Vector2 anchor, Engine::Vector2 size,
                           Engine::Vector2 position, float fontSize,
                           Engine::Color color = Colors::Ink);
Engine::UI::Button& MakeButton(Engine::SceneObject& parent, const std::string& name,
                               const std::string& text, Engine::Vector2 anchor,
                               Engine::Vector2 size, Engine::Vector2 position, Engine::Color color);
/// A read-only level bar from 0 to `maxValue` in whole steps.
Engine::UI::Slider& LevelBar(Engine::SceneObject& parent, const std::string& name,
                             Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position,
                             float maxValue);
Engine::UI::InputField& TextField(Engine::SceneObject& parent, const std::string& name,
                                  const std::string& placeholder, int characterLimit,
                                  Engine::Vector2 anchor, Engine::Vector2 size,
                                  Engine::Vector2 position);
/// The coin counter at the top left, bound to the page's currencyText.
void CoinCounter(SimpleMainMenuPage& page);
Engine::UI::Label& Heading(Engine::SceneObject& page, const std::string& text);

/// A press calls `operation` on `target` while it lives.
template <class T> void Bind(Engine::UI::Button& button, T& target, void (T::*operation)()) {
    button.onClick.AddWiredListener([target = Engine::Ref<T>(target), operation] {
        if (T* t = target.get())
            (t->*operation)();
    });
}

} // namespace Content::StableUi
