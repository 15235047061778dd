#pragma once
// The runner game state, as the missions see it: a mission starts the runner's run when it
// starts and ends it when it ends, when a runner game state lives (it survives scene loads).
// Both calls do nothing when none lives.

namespace RunnerLink {

/// True while a runner game state lives.
bool Exists();
void StartGame();
void GameOver();

} // namespace RunnerLink
