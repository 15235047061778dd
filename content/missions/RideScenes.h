#pragma once
// The ride scenes of this folder: "Mission1" to "Mission5" and "HorseRace".

#include <string>
#include <vector>

namespace Content::Missions {

/// The scenes this folder registers.
const std::vector<std::string>& RideSceneNames();

void RegisterRideScenes();

} // namespace Content::Missions
