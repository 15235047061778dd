/*
 * Translates SDL codes into the engine's keys, mouse button numbers and axis bindings from
 * constant data, holding no state. Keyboard lookup computes the contiguous runs of codes and
 * searches a table for the rest, while controller buttons are found by table search alone. An
 * unbound code gives nullopt, so callers have to test the result before using it.
 */
#include "engine/desktop/DeviceBindings.h"

#include <SDL2/SDL_mouse.h>

#include <array>
#include <utility>

namespace Engine::Desktop {

namespace {

// Holds just the codes outside the letter, digit and F1 to F12 runs, which KeyForScancode
// computes. Several codes may share one key, as both Enter keys do, but a code listed twice would
// match its first entry.
constexpr std::pair<SDL_Scancode, Key> k_Keys[] = {
    {SDL_SCANCODE_SPACE, Key::Space},         {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},      {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},      {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},   {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},     {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},       {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},           {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
};

constexpr std::pair<SDL_GameControllerButton, Key> k_ControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::Space},
    {SDL_CONTROLLER_BUTTON_B, Key::Escape},
    {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
    {SDL_CONTROLLER_BUTTON_X, Key::LeftCtrl},
    {SDL_CONTROLLER_BUTTON_Y, Key::X},
    {SDL_CONTROLLER_BUTTON_START, Key::P},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::LeftShift},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::LeftAlt},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
};

// A negative sign makes pushing a stick up positive: full up reads about -1.0 from SDL, and -1.0 *
// -1.0 gives +1.0.
constexpr ControllerAxisBinding k_ControllerAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, "Horizontal", 1.0f},
    {SDL_CONTROLLER_AXIS_LEFTY, "Vertical", -1.0f},
    {SDL_CONTROLLER_AXIS_RIGHTX, "Camera X", 1.0f},
    {SDL_CONTROLLER_AXIS_RIGHTY, "Camera Y", -1.0f},
};

} // namespace

std::optional<Key> KeyForScancode(SDL_Scancode scancode) {
    // Relies on Key listing its letters consecutively from A, as SDL does: scancode D is 3 past A,
    // so it gives Key::A + 3.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return Key(int(Key::A) + (scancode - SDL_SCANCODE_A));
    // SDL runs 1..9 then 0; the engine runs 0..9.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return Key(int(Key::Alpha1) + (scancode - SDL_SCANCODE_1));
    // SDL places 0 after 9, so adding its offset to Alpha1 would run past Alpha9; it needs its own
    // case.
    if (scancode == SDL_SCANCODE_0)
        return Key::Alpha0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return Key(int(Key::F1) + (scancode - SDL_SCANCODE_F1));
    for (const auto& [code, key] : k_Keys)
        if (code == scancode)
            return key;
    return std::nullopt;
}

std::optional<int> MouseButtonFor(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

std::optional<Key> KeyForControllerButton(SDL_GameControllerButton button) {
    for (const auto& [b, key] : k_ControllerButtons)
        if (b == button)
            return key;
    return std::nullopt;
}

std::span<const ControllerAxisBinding> ControllerAxes() {
    // The span views a static array, so it stays valid for the whole run.
    return k_ControllerAxes;
}

} // namespace Engine::Desktop
