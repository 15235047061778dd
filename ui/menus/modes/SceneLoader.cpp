#include "ui/menus/modes/SceneLoader.h"

#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "runner/GameManager.h"

namespace TowerDefense::UI {

void SceneLoader::LoadScene() {
    Load(sceneToLoadName);
}

void SceneLoader::RestartCurrentScene() {
    // A copy: the active name changes when the load is applied.
    const std::string current = Engine::SceneManager::activeSceneName();
    Load(current);
}

void SceneLoader::Load(const std::string& sceneName) {
    Engine::Time::SetTimeScale(1);
    Engine::SceneManager::LoadScene(sceneName);
    // A runner run ends with the scene it was played in.
    if (Runner::GameManager* game = Runner::GameManager::Instance())
        game->GameOver();
}

} // namespace TowerDefense::UI
