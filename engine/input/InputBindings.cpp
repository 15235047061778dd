/*
 * Builds the default table of named axes and buttons as plain data, returning a fresh copy that
 * the caller may change.
 */
#include "engine/input/InputBindings.h"

namespace Engine {

InputBindings InputBindings::Default() {
    using S = InputAxisBinding::Source;
    InputBindings b;
    // Pointer rows set gravity 0, sensitivity 0.1 and no snap: a 50-pixel move reads as 5. Key
    // rows keep the struct's defaults.
    b.axes = {
        {"Horizontal", S::Keys, {Key::A, Key::Left}, {Key::D, Key::Right}},
        {"Vertical", S::Keys, {Key::S, Key::Down}, {Key::W, Key::Up}},
        {"Mouse X", S::PointerX, {}, {}, 0, 0.1f, false},
        {"Mouse Y", S::PointerY, {}, {}, 0, 0.1f, false},
    };
    b.buttons = {
        {"Jump", {Key::Space}},
        {"Fire1", {Key::Mouse0, Key::LeftCtrl}},
        {"Fire2", {Key::Mouse1, Key::LeftAlt}},
        {"Fire3", {Key::Mouse2, Key::LeftShift}},
        {"Submit", {Key::Enter}},
        {"Cancel", {Key::Escape}},
        {"Pause", {Key::Escape, Key::P}},
        {"X", {Key::X}},
    };
    return b;
}

} // namespace Engine
