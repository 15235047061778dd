#pragma once
// Keys of the keyboard and the mouse buttons, in one code space so bindings can mix them
// (Fire1 is the left mouse button or left ctrl). Escape is the device's back key.

#include <optional>
#include <string_view>

namespace Engine {

enum class Key {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2, // left, right, middle
    Count
    // clang-format on
};

inline constexpr int k_KeyCount = static_cast<int>(Key::Count);
inline constexpr int k_MouseButtonCount = 3;

/// The enumerator's own name ("Space", "Alpha1", "Mouse0").
std::string_view KeyName(Key key);
/// The key of that name (as KeyName gives it), for scripts; none when unknown.
std::optional<Key> KeyFromName(std::string_view name);

} // namespace Engine
