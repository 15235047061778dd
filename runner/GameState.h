#pragma once
// The runner's run states and the two rules a scene picks for scoring and speeding up.

namespace Runner {

/// Nothing in the runner enters Paused or PreGameOver; they exist for scene data.
enum class GameState { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

/// Distance: a point per stretch of distance run. Obstacle: a point per obstacle passed.
enum class ScoreMode { Distance = 0, Obstacle = 1 };

/// Distance: speed grows with the distance run. Obstacle: with each obstacle passed.
enum class AccelerationMode { Distance = 0, Obstacle = 1 };

} // namespace Runner
