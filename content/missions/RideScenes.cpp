/*
 * Lists the ride scenes by name and registers their builders, after naming the terrain layer; a
 * scene added to either register call also belongs in the list.
 */
#include "content/missions/RideScenes.h"

#include "content/missions/MissionScenes.h"
#include "content/missions/RaceScene.h"
#include "content/missions/RideTerrain.h"

namespace Content::Missions {

const std::vector<std::string>& RideSceneNames() {
    static const std::vector<std::string> names = {"Mission1", "Mission2", "Mission3",
                                                   "Mission4", "Mission5", k_RaceScene};
    return names;
}

void RegisterRideScenes() {
    TerrainLayer();
    RegisterMissionScenes();
    RegisterRaceScene();
}

} // namespace Content::Missions
