/*
 * Shows the page, then runs a routine that starts the scene load and polls it to update the slider
 * until it is done.
 */
#include "ui/menus/modes/LoadingMenu.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneRegistry.h"

#include <cstdio>

namespace TowerDefense::UI {

void LoadingMenu::Load(const std::string& levelName) {
    Show();
    StartRoutine(LoadingRoutine(levelName));
}

// The name is taken by value because the routine outlives the call to Load and still logs it after
// each wait.
Engine::Routine LoadingMenu::LoadingRoutine(std::string levelName) {
    std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::LoadSceneAsync(levelName);
    progress = load;
    if (!load) {
        // Nothing will replace the menu: give the player back the page beneath.
        Hide();
        co_return;
    }
    // Without a slider the routine ends here, while the load itself carries on.
    while (loadingSlider && !load->isDone()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", double(load->progress()));
        Engine::Log::Info("[UI] Loading " + levelName + ": " + text);
        loadingSlider->SetValue(load->progress());
        co_await Engine::WaitForSeconds{k_RefreshSeconds};
    }
}

} // namespace TowerDefense::UI
