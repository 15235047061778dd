#pragma once
// The mouse cursor the game asks for: held by the window or free, drawn or hidden. Part of the
// device state, so each world has its own; zero-initialised it is free and drawn.
//
// Headless runs only record what is asked. The desktop backend applies it: a locked cursor is
// held in the window and reports motion only, a confined one cannot leave the window; either
// hold applies only while the window has the input focus, and the backend frees and shows the
// cursor when the window loses the focus, the world is detached or the game ends.

namespace Engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

struct CursorState {
    CursorLockMode lockState = CursorLockMode::None;
    bool hidden = false; ///< kept negative so that the zero state shows the cursor

    bool operator==(const CursorState&) const = default;
};

namespace Cursor {
/// The current world's cursor.
CursorLockMode lockState();
void SetLockState(CursorLockMode mode);
bool visible();
void SetVisible(bool visible);
} // namespace Cursor

} // namespace Engine
