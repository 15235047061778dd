#pragma once
// Runs the game without a window: fixed frame time, seeded, until the frame or time budget
// is spent or the game asks to quit.

#include "app/CommandLine.h"

namespace App {

/// The process exit code of the run.
int RunHeadless(const Options& options);

} // namespace App
