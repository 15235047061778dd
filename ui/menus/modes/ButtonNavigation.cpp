/*
 * Finds a widget's navigation component or adds one on first request, so repeated calls share the
 * same links.
 */
#include "ui/menus/modes/ButtonNavigation.h"

#include "engine/scene/SceneObject.h"

namespace TowerDefense::UI {

ButtonNavigation& ButtonNavigation::Of(Engine::UI::Selectable& widget) {
    if (ButtonNavigation* navigation = widget.GetComponent<ButtonNavigation>())
        return *navigation;
    return widget.sceneObject().AddComponent<ButtonNavigation>();
}

} // namespace TowerDefense::UI
