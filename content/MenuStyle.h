#pragma once
// Building blocks of the menu pages, laid out for a 1280x720 reference screen: colours,
// rounded panels and buttons with centred labels, pages with their own disabled canvas, and
// the coin and spin counters. Sprite names tell the desktop backend how to draw a box
// ("ui/rounded" for a rounded rectangle, "ui/sky-meadow" for the background gradient).

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/SimpleMainMenuPage.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <string>

namespace Content::Menu {

using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
using MenuOperation = void (Menu::*)();

inline constexpr const char* k_RoundedSprite = "ui/rounded";
inline constexpr const char* k_BackgroundSprite = "ui/sky-meadow";
inline constexpr const char* k_CoinSprite = "ui/coin";
inline constexpr const char* k_SpinSprite = "ui/spin";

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
/// A text filling its parent's box, centred.
Engine::UI::Label& Text(Engine::SceneObject& parent, const std::string& name,
                        const std::string& text, float fontSize, Engine::Color color = Colors::Ink,
                        bool bold = false);
/// A rounded button with a centred white label in a child "Label".
Engine::UI::Button& MakeButton(Engine::SceneObject& parent, const std::string& name,
                               const std::string& text, Engine::Vector2 anchor,
                               Engine::Vector2 size, Engine::Vector2 position, Engine::Color color);
/// Wires a press of the button to an operation of the menu (a scene-data listener).
void Wire(Engine::UI::Button& button, Menu& menu, MenuOperation operation);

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

/// The coin counter at the top left of a page, bound to the page's currencyText.
void CoinCounter(SimpleMainMenuPage& page);
/// The spin counter beside the coin counter, bound to the page's spinsText.
void SpinCounter(SimpleMainMenuPage& page);
/// A large heading at the top centre of a page.
Engine::UI::Label& Heading(Engine::SceneObject& page, const std::string& text);
/// The "Back" button at the bottom left of a page, going back one page.
Engine::UI::Button& BackButton(Engine::SceneObject& page, Menu& menu);

} // namespace Content::Menu
