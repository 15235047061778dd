#pragma once
// The one table of named axes and buttons that game code reads ("Horizontal", "Jump", ...),
// and the keys behind each.
//
// A key axis moves toward its target (-1, 0 or 1 from its keys) by `sensitivity` units per
// second and falls back to 0 by `gravity` units per second; with `snap`, pressing the opposite
// direction jumps to 0 first. A pointer axis is the pointer's movement this frame in pixels
// times `sensitivity`, unsmoothed.

#include "engine/input/Key.h"

#include <string>
#include <vector>

namespace Engine {

struct InputAxisBinding {
    enum class Source { Keys, PointerX, PointerY };
    std::string name;
    Source source = Source::Keys;
    std::vector<Key> negative;
    std::vector<Key> positive;
    float gravity = 3;
    float sensitivity = 3;
    bool snap = true;
};

struct InputButtonBinding {
    std::string name;
    std::vector<Key> keys;
};

struct InputBindings {
    std::vector<InputAxisBinding> axes;
    std::vector<InputButtonBinding> buttons;

    /// Horizontal (A/D, Left/Right), Vertical (W/S, Down/Up), Mouse X/Y; Jump (Space),
    /// Fire1 (left mouse, left ctrl), Fire2 (right mouse, left alt), Fire3 (middle mouse, left
    /// shift), Submit (Enter), Cancel (Escape), Pause (Escape, P), X (X).
    static InputBindings Default();
};

} // namespace Engine
