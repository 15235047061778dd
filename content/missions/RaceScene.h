#pragma once
// The race scene "HorseRace".

namespace Content::Missions {

inline constexpr const char* k_RaceScene = "HorseRace";
/// The data asset of the race's gates (kept apart from the missions' checkpoints).
inline constexpr const char* k_RaceCheckpoints = "RaceCheckpoints";

void RegisterRaceScene();

} // namespace Content::Missions
