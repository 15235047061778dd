/*
 * Converts between keys and their names through one table indexed by the enumerator's value. The
 * table must keep the order of Key: a swapped entry would compile and silently rename keys.
 */
#include "engine/input/Key.h"

#include <array>

namespace Engine {

namespace {
// clang-format off
constexpr std::array<std::string_view, k_KeyCount> k_Names = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "Space", "Enter", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "Up", "Down", "Left", "Right",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};
// clang-format on
} // namespace

// Values outside the table, Count included, give "None", which KeyFromName does not turn back into
// a key.
std::string_view KeyName(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < k_KeyCount ? k_Names[size_t(i)] : std::string_view("None");
}

// Exact, case-sensitive match.
std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < k_KeyCount; ++i)
        if (k_Names[size_t(i)] == name)
            return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace Engine
