/*
 * Fills the default LevelList with seven rows, five missions and then two battles, and hands it
 * over as a new list the caller owns.
 */
#include "content/levels/LevelListContent.h"

namespace Core::Game {

std::unique_ptr<LevelList> MakeDefaultLevelList() {
    // The last string of the five mission rows equals a scene name that RegisterMissionScenes
    // registers, so a mission scene renamed here must be renamed there too.
    return std::make_unique<LevelList>(std::vector<LevelItem>{
        {"1", "Meadow Run",
         "Ride through every checkpoint of the meadow before the clock runs out.", "Mission1"},
        {"2", "River Crossing", "Follow the river, ford it twice and collect all three stars.",
         "Mission2"},
        {"3", "Forest Trail", "Weave between the trees; the trail is long and the clock is short.",
         "Mission3"},
        {"4", "Hill Climb", "Climb to the old tower and back down without missing a checkpoint.",
         "Mission4"},
        {"5", "Night Ride", "Find your way home by lantern light before the sun comes up.",
         "Mission5"},
        {"6", "Stable Defense",
         "Build towers along the paths and keep the raiders from the stable.", "Battle1"},
        {"7", "Valley Siege", "Hold both gates of the valley through every wave.", "Battle2"},
    });
}

} // namespace Core::Game
