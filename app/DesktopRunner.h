#pragma once
// Runs the game in a desktop window: real frame time (clamped to 0.1 s) with vsync, until
// the player closes the window or the game quits, or the --frames / --seconds budget is
// spent. With --screenshot the run uses the fixed --dt frame time (so the picture is the same
// every time), keeps the window hidden and silent, runs one second unless told otherwise, and
// writes a PNG of the last frame at the end.
// Scripts run as they do headless; their `screenshot` command saves the current frame.

#include "app/CommandLine.h"

namespace App {

/// The process exit code of the run.
int RunDesktop(const Options& options);

} // namespace App
