#pragma once
// Where the keyboard and game-pad focus goes from a widget (see UISystem's focus calls).
//
// A link set in a direction wins while its target can take the focus (shown, interactable,
// on a canvas with keyboard navigation); a destroyed link reads as none. Without a usable link
// the mode decides: Automatic moves to the nearest widget that way on screen, Horizontal and
// Vertical do so only along their axis, Explicit and None stay.

#include "engine/scene/Ref.h"

namespace Engine::UI {

class Selectable;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

} // namespace Engine::UI
