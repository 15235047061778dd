#pragma once
// The level select scene a player comes back to and the play scenes' shared pieces (screen
// canvas, pause menu, title). The play scenes themselves (rides, battles) are built by their own
// content folders.

#include "engine/scene/SceneObject.h"
#include "ui/menus/modes/PauseMenu.h"
#include "ui/menus/modes/SceneLoader.h"

#include <string>

namespace Content::Modes {

/// Registers "LevelSelect": the "MainMenu" scene opened at the level select page (the scene
/// loader's default way back from a level).
void RegisterModeScenes();

/// A root object with a screen canvas at 1280 x 720 reference size.
Engine::SceneObject& ScreenCanvas(const char* name, int sortOrder);
/// The level's name from the level list, or `fallback` when the list does not name the scene.
std::string TitleOf(const std::string& scene, const std::string& fallback);
/// "PauseMenu": shade, a card with the level's texts, resume, leave and restart with their
/// confirmations (leaving and restarting through `loader`).
TowerDefense::UI::PauseMenu& BuildPauseMenu(const std::string& title, const std::string& exitLabel,
                                            TowerDefense::UI::SceneLoader& loader);

} // namespace Content::Modes
