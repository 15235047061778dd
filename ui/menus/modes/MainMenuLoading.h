#pragma once
// How the pages and buttons of the main menu start a scene load: through the loading page of
// the TowerDefenseMainMenu on the root object of their own hierarchy.

#include "engine/scene/Component.h"

#include <string>

namespace TowerDefense::UI {

class LoadingMenu;

/// The loading page of the menu on the root of `from`'s hierarchy. Null, with an error log,
/// when that root carries no main menu or the menu's loading page is not a LoadingMenu.
LoadingMenu* FindLoadingMenu(const Engine::Component& from);

/// FindLoadingMenu(from), then Load(sceneName) on it; nothing else when there is none.
void LoadThroughMainMenu(const Engine::Component& from, const std::string& sceneName);

} // namespace TowerDefense::UI
