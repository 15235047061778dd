#pragma once
// The runner scene's heads-up display in the menu's look: the start page, the in-run header,
// the game-over page, the settings panel and the gift page, all driven by a Runner::UIManager.

namespace TowerDefense::UI {
class SceneLoader;
}

namespace Content::Runner {

/// Builds "RunnerHud" and its manager; `menu` loads the main menu.
void BuildRunnerHud(TowerDefense::UI::SceneLoader& menu);

} // namespace Content::Runner
