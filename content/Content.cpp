#include "content/Content.h"

#include "content/MainMenuScene.h"

namespace Content {

void RegisterAll() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterMainMenuScene();
}

std::string FirstScene() {
    return "MainMenu";
}

} // namespace Content
