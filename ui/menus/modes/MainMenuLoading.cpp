/*
 * Lets any component in the menu's hierarchy start a scene load without holding a reference to the
 * menu. It climbs to the root object, takes the main menu there and asks its loading page to load;
 * a failed lookup is logged and nothing loads.
 */
#include "ui/menus/modes/MainMenuLoading.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/menus/TowerDefenseMainMenu.h"
#include "ui/menus/modes/LoadingMenu.h"

namespace TowerDefense::UI {

LoadingMenu* FindLoadingMenu(const Engine::Component& from) {
    Engine::SceneObject& root = from.sceneObject().transform().root().sceneObject();
    auto* menu = root.GetComponent<HUD::TowerDefenseMainMenu>();
    if (!menu) {
        Engine::Log::Error("[UI] No main menu on " + root.name + ", the root of " +
                           from.sceneObject().name);
        return nullptr;
    }
    // The menu stores a general page reference, so the cast yields null both for an unset page and
    // for one of another type.
    auto* loading = dynamic_cast<LoadingMenu*>(menu->loadingMenu.component());
    if (!loading)
        Engine::Log::Error("[UI] The main menu on " + root.name + " has no loading page");
    return loading;
}

void LoadThroughMainMenu(const Engine::Component& from, const std::string& sceneName) {
    if (LoadingMenu* loading = FindLoadingMenu(from))
        loading->Load(sceneName);
}

} // namespace TowerDefense::UI
