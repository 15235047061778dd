#pragma once
// The runner's primary pointer: the first finger when one touches the screen, else the mouse
// with its left button.

#include "engine/math/Vector.h"

namespace Runner::PrimaryPointer {

bool WentDown();
bool WentUp();
bool IsDown();
/// Screen pixels, origin at the bottom left.
Engine::Vector3 Position();

} // namespace Runner::PrimaryPointer
