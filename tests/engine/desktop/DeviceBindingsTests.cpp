/*
 * Pins the fixed mapping from SDL's scancodes, mouse buttons, pad buttons and pad axes to the
 * engine's keys, button numbers and named axes. The lookups are called directly with SDL
 * constants, so no window, pad or event queue is involved. An input with no mapping must give an
 * empty result rather than a default key or number.
 */
#include "engine/desktop/DeviceBindings.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace Engine::Desktop {
namespace {

TEST(DeviceBindings, KeyboardKeysByPosition) {
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Alpha1},
        {SDL_SCANCODE_9, Key::Alpha9},
        {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
    };
    for (auto [code, key] : cases)
        EXPECT_EQ(KeyForScancode(code), key) << SDL_GetScancodeName(code);
    EXPECT_FALSE(KeyForScancode(SDL_SCANCODE_CAPSLOCK));
}

TEST(DeviceBindings, MouseButtonsAndThePad) {
    EXPECT_EQ(MouseButtonFor(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(MouseButtonFor(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(MouseButtonFor(SDL_BUTTON_MIDDLE), 2);
    // Left is button 0, so an unmapped button has to be an empty result and not a number.
    EXPECT_FALSE(MouseButtonFor(SDL_BUTTON_X1));
    EXPECT_EQ(KeyForControllerButton(SDL_CONTROLLER_BUTTON_A), Key::Space);
    EXPECT_EQ(KeyForControllerButton(SDL_CONTROLLER_BUTTON_B), Key::Escape);
    EXPECT_EQ(KeyForControllerButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Key::Left);
    EXPECT_FALSE(KeyForControllerButton(SDL_CONTROLLER_BUTTON_GUIDE));
}

// Both sticks, each axis once; stick up reads as + on the vertical axes.
TEST(DeviceBindings, TheSticksDriveMovementAndCamera) {
    const struct {
        SDL_GameControllerAxis axis;
        const char* name;
        // SDL's stick y grows downwards, so a sign of -1 turns a raw -1 (stick up) into +1.
        float sign;
    } expected[] = {{SDL_CONTROLLER_AXIS_LEFTX, "Horizontal", 1.0f},
                    {SDL_CONTROLLER_AXIS_LEFTY, "Vertical", -1.0f},
                    {SDL_CONTROLLER_AXIS_RIGHTX, "Camera X", 1.0f},
                    {SDL_CONTROLLER_AXIS_RIGHTY, "Camera Y", -1.0f}};
    // Four different axes are looked up below; with the count also four, none can be bound twice
    // and no extra axis slips in.
    ASSERT_EQ(ControllerAxes().size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const auto found =
            std::find_if(ControllerAxes().begin(), ControllerAxes().end(),
                         [&](const ControllerAxisBinding& a) { return a.axis == e.axis; });
        // Stops here on a missing axis, because the next lines dereference the iterator.
        ASSERT_NE(found, ControllerAxes().end());
        EXPECT_STREQ(found->name, e.name);
        EXPECT_EQ(found->sign, e.sign);
    }
}

} // namespace
} // namespace Engine::Desktop
