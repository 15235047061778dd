#include "engine/desktop/DeviceBindings.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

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
    EXPECT_FALSE(MouseButtonFor(SDL_BUTTON_X1));
    EXPECT_EQ(KeyForControllerButton(SDL_CONTROLLER_BUTTON_A), Key::Space);
    EXPECT_EQ(KeyForControllerButton(SDL_CONTROLLER_BUTTON_B), Key::Escape);
    EXPECT_EQ(KeyForControllerButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Key::Left);
    EXPECT_FALSE(KeyForControllerButton(SDL_CONTROLLER_BUTTON_GUIDE));
    ASSERT_EQ(ControllerAxes().size(), 2u);
    EXPECT_STREQ(ControllerAxes()[1].name, "Vertical");
    EXPECT_LT(ControllerAxes()[1].sign, 0); // stick up reads as +Vertical
}

} // namespace
} // namespace Engine::Desktop
