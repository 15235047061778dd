#pragma once
// The scenes a player rides into from the menu, and the level select scene they come back to.
//
// The play scenes are first placeholders, honest about it: flat ground, the horse chosen in
// the stable ridden with the arrow keys (shift gallops), a camera following it, a pause button
// with the pause menu (leave, restart), and a note that the mode's own play is still to come.
// The battle levels also carry the battle display, so their pause freezes time.

#include <string>
#include <vector>

namespace Content::Modes {

/// The play scenes' names: "OpenWorld", "HorseRace", then every level's scene.
const std::vector<std::string>& PlaySceneNames();

/// Registers the play scenes and "LevelSelect": the "MainMenu" scene opened at the level
/// select page (the scene loader's default way back from a level).
void RegisterModeScenes();

} // namespace Content::Modes
