#pragma once

namespace Content {

/// "MainMenu": the first scene. It holds the game manager, the sound manager and the menu.
void RegisterMainMenuScene();

} // namespace Content
