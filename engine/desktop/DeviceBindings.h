#pragma once
// The one table from devices to the engine's input: keyboard keys (by position, so WASD stays
// WASD on any layout), mouse buttons, and game controller buttons and sticks. Controller
// buttons press keys, so every named button bound to those keys (InputBindings::Default)
// answers to the pad as well: A jumps (Space), B is the back key (Escape), Start pauses (P).
// The left stick drives the "Horizontal" and "Vertical" axes.

#include "engine/input/Key.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <optional>
#include <span>

namespace Engine::Desktop {

std::optional<Key> KeyForScancode(SDL_Scancode scancode);
/// SDL_BUTTON_LEFT, _RIGHT, _MIDDLE as 0, 1, 2 (the engine's mouse button numbers).
std::optional<int> MouseButtonFor(int sdlButton);
std::optional<Key> KeyForControllerButton(SDL_GameControllerButton button);

struct ControllerAxisBinding {
    SDL_GameControllerAxis axis;
    const char* name; // the engine axis it overrides
    float sign;       // SDL's sticks read +Y downwards
};
std::span<const ControllerAxisBinding> ControllerAxes();
/// Stick values nearer the centre than this leave the axis to the keyboard.
inline constexpr float k_StickDeadZone = 0.2f;

} // namespace Engine::Desktop
