#pragma once
// The mission scenes "Mission1" to "Mission5".

#include <string>

namespace Content::Missions {

/// The data assets of the missions' checkpoint and star sets.
inline constexpr const char* k_MissionCheckpoints = "MissionCheckpoints";
inline constexpr const char* k_MissionStars = "MissionStars";

void RegisterMissionScenes();
/// The clock a mission allows, in seconds (0 for another scene).
int MissionLevelTime(const std::string& scene);

} // namespace Content::Missions
