#pragma once

namespace Content {

/// "MainMenu": the first scene.
void RegisterMainMenuScene();

} // namespace Content
