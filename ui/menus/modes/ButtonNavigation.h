#pragma once
// Where the focus goes from a widget on a key or pad press: the explicit neighbours of the
// widget in each direction. The level select chains its buttons left and right through this;
// the engine's UI model keeps no focus links of its own, so they live beside the widget.
//
// Contract: links are weak; a destroyed neighbour reads as none.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace TowerDefense::UI {

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

class ButtonNavigation : public Engine::Component {
public:
    NavigationMode mode = NavigationMode::Automatic;
    Engine::Ref<Engine::UI::Selectable> selectOnUp;
    Engine::Ref<Engine::UI::Selectable> selectOnDown;
    Engine::Ref<Engine::UI::Selectable> selectOnLeft;
    Engine::Ref<Engine::UI::Selectable> selectOnRight;

    /// The widget's navigation, added (automatic, no links) when it has none yet.
    static ButtonNavigation& Of(Engine::UI::Selectable& widget);
};

} // namespace TowerDefense::UI
