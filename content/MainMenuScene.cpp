#include "content/MainMenuScene.h"

#include "engine/SceneObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"

namespace Content {

void RegisterMainMenuScene() {
    Engine::SceneRegistry::Register("MainMenu", [] {
        // The menu pages arrive with the front end; for now the scene holds its root only.
        Engine::CreateObject("MainMenu");
    });
}

} // namespace Content
