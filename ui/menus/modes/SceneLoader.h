#pragma once
// Leaves or restarts a play scene: loads a fixed scene (the level select by default) or the
// active scene again, replacing the current one at the next frame boundary.
//
// Contract: both loads first set the time scale back to 1, so a scene left while paused never
// starts frozen, and then end the runner's run when a runner game state exists. An unknown
// scene name is logged by the engine and nothing loads.

#include "engine/scene/Component.h"

#include <string>

namespace TowerDefense::UI {

class SceneLoader : public Engine::Component {
public:
    // Scene data.
    std::string sceneToLoadName = "LevelSelect";

    void LoadScene();
    void RestartCurrentScene();

private:
    static void Load(const std::string& sceneName);
};

} // namespace TowerDefense::UI
