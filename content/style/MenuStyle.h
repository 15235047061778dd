#pragma once
// Building blocks of the menu pages, laid out for a 1280x720 reference screen: colours,
// rounded panels and buttons with centred labels, pictures, level bars and text fields, pages
// with their own disabled canvas, the coin and spin counters, and the wiring of controls to
// component operations. Every page of the menu, whichever folder builds it, is made of these.
//
// Wiring contract: a listener added here is scene data (never removed by code) and holds its
// target through a Ref, so an event after the target is destroyed does nothing.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/menus/SimpleMainMenuPage.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <functional>
#include <string>

namespace Content::Menu {

using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
using MenuOperation = void (Menu::*)();

// Sprite styles in the desktop backend's words (shape, gradient, outline, shadow) and the
// pictures of assets/sprites (drawn by assets/sprites/make_sprites.py).
inline constexpr const char* k_RoundedSprite = "rounded shadow";
inline constexpr const char* k_BackgroundSprite = "gradient:#8FD4FF:#A5E07F";
inline constexpr const char* k_CoinSprite = "ui/coin";
inline constexpr const char* k_SpinSprite = "ui/spin";
inline constexpr const char* k_GemSprite = "ui/gem";
inline constexpr const char* k_StarSprite = "ui/star";
inline constexpr const char* k_LockSprite = "ui/lock";
inline constexpr const char* k_PointerSprite = "ui/pointer";

/// The name of a button's label child.
inline constexpr const char* k_ButtonLabel = "Label";

namespace Colors {
inline const Engine::Color Ink{0.16f, 0.20f, 0.27f, 1};
inline const Engine::Color White{1, 1, 1, 1};
inline const Engine::Color Card{1, 0.98f, 0.94f, 1};
inline const Engine::Color Shade{0.05f, 0.08f, 0.12f, 0.55f};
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
/// A child stretched over its parent.
Engine::SceneObject& Fill(Engine::SceneObject& parent, const std::string& name);

/// A rounded box of one colour.
Engine::SceneObject& Panel(Engine::SceneObject& parent, const std::string& name,
                           Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position,
                           Engine::Color color);
/// The root of a template made as a rounded card of `size` (a layout group places it).
Engine::UI::Image& TemplateCard(Engine::SceneObject& root, Engine::Vector2 size,
                                Engine::Color color);
/// A picture that does not catch the pointer.
Engine::UI::Image& Picture(Engine::SceneObject& parent, const std::string& name,
                           Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position,
                           const std::string& sprite);
/// A text filling its parent's box, centred.
Engine::UI::Label& Text(Engine::SceneObject& parent, const std::string& name,
                        const std::string& text, float fontSize, Engine::Color color = Colors::Ink,
                        bool bold = false);
/// A centred text on a box of its own: the label sits on the placed child itself.
Engine::UI::Label& TextBox(Engine::SceneObject& parent, const std::string& name,
                           const std::string& text, Engine::Vector2 anchor, Engine::Vector2 size,
                           Engine::Vector2 position, float fontSize,
                           Engine::Color color = Colors::Ink, bool bold = false);
/// A rounded button with a centred white bold label in a child `labelName`; `onPress`, when
/// given, is wired to its clicks.
Engine::UI::Button& MakeButton(Engine::SceneObject& parent, const std::string& name,
                               const std::string& text, Engine::Vector2 anchor,
                               Engine::Vector2 size, Engine::Vector2 position, Engine::Color color,
                               std::function<void()> onPress = {},
                               const std::string& labelName = k_ButtonLabel);
/// A read-only rounded level bar from 0 to `maxValue` in whole steps.
Engine::UI::Slider& LevelBar(Engine::SceneObject& parent, const std::string& name,
                             Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 position,
                             float maxValue);
/// A white rounded text field whose text is sized to its box.
Engine::UI::InputField& TextField(Engine::SceneObject& parent, const std::string& name,
                                  const std::string& placeholder, int characterLimit,
                                  Engine::Vector2 anchor, Engine::Vector2 size,
                                  Engine::Vector2 position);

/// `operation` of `target`, as a call that does nothing once the target is destroyed.
template <class T> std::function<void()> On(T& target, void (T::*operation)()) {
    return [ref = Engine::Ref<T>(target), operation] {
        if (T* t = ref.get())
            (t->*operation)();
    };
}
/// Wires the event to an operation of `target` taking the event's value, or nothing (then
/// whatever the event passes is dropped). The engine holds the target weakly.
template <class T, class... Args, class... P>
void WireTo(Engine::BoundEvent<Args...>& event, T& target, void (T::*operation)(P...)) {
    event.AddWiredListener(target, operation);
}
/// Wires a press of the button to an operation of `target` (the menu, a page, ...).
template <class T> void Wire(Engine::UI::Button& button, T& target, void (T::*operation)()) {
    WireTo(button.onClick, target, operation);
}

/// A page: a child of the menu's canvas stretched over it, with its own canvas, disabled until
/// the menu shows it.
template <class Page = SimpleMainMenuPage>
Page& MakePage(Engine::SceneObject& menuCanvas, const std::string& name) {
    Engine::SceneObject& object = Fill(menuCanvas, name);
    Engine::UI::Canvas& canvas = object.AddComponent<Engine::UI::Canvas>();
    canvas.SetEnabled(false);
    Page& page = object.AddComponent<Page>();
    page.canvas = Engine::Ref<Engine::UI::Canvas>(canvas);
    return page;
}

/// The rounded bar of a counter along the top of a page, `x` from its left edge.
Engine::SceneObject& CounterBar(Engine::SceneObject& page, const std::string& name, float x);
/// A counter's icon at the left end of its bar.
Engine::UI::Image& CounterIcon(Engine::SceneObject& bar, const std::string& sprite);
/// The coin counter at the top left of a page, bound to the page's currencyText.
void CoinCounter(SimpleMainMenuPage& page);
/// The spin counter beside the coin counter, bound to the page's spinsText.
void SpinCounter(SimpleMainMenuPage& page);
/// A large heading at the top centre of a page.
Engine::UI::Label& Heading(Engine::SceneObject& page, const std::string& text);
/// Shows `page` through the menu's stack, with the button sound: for pages the menu has no
/// operation of its own for.
std::function<void()> ShowPageWithSound(Menu& menu, Core::UI::PageRef page);
/// The "Back" button at the bottom left of a page, going back one page.
Engine::UI::Button& BackButton(Engine::SceneObject& page, Menu& menu);

} // namespace Content::Menu
