#pragma once
// The lane runner's scene, "Runner": the tunnel, its coins and obstacles, the player, the
// camera and the overlay.

namespace Content::Runner {

inline constexpr const char* k_RunnerScene = "Runner";

void RegisterRunnerScene();

} // namespace Content::Runner
