#pragma once
// What every ride scene (the missions, the race, the open world) is made of: the ground with
// its rim of hills and a fence along it, the sun and sky, the horse and rider chosen in the
// stable with its upgrades' riding values and its decorations, horse care with its bars, the
// name label, the camera that follows, the fall guard, the heads-up display with the pause
// button, and the pause menu.

#include "content/horse/HorseBuilder.h"
#include "content/missions/RideTerrain.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "stable/HorseManager.h"
#include "ui/menus/modes/PauseMenu.h"
#include "ui/menus/modes/SceneLoader.h"

#include <string>

namespace Content::Missions {

struct RideSetup {
    std::string scene;
    std::string fallbackTitle;
    std::string exitScene = "LevelSelect";
    std::string exitLabel = "Level Select";
    TerrainShape terrain;
    Engine::Vector3 start; // x and z; the height comes from the ground
    float startYaw = 0;
    bool night = false;
};

struct RideWorld {
    explicit RideWorld(const TerrainShape& shape) : terrain(shape) {}

    RideTerrain terrain;
    std::string title;
    Engine::SceneObject* scenery = nullptr;
    Horse::RideHorse horse;
    HorseManager* care = nullptr;
    Engine::SceneObject* hud = nullptr;
    TowerDefense::UI::PauseMenu* pause = nullptr;
    TowerDefense::UI::SceneLoader* loader = nullptr;

    Engine::Vector3 Ground(float x, float z) const { return terrain.Ground(x, z); }
};

/// Builds the shared ride; the scene adds its goals (checkpoints, rivals, quests) to it.
RideWorld BuildRideWorld(const RideSetup& setup);

/// Stretches of ground kept clear of scattered scenery (routes, detours to stars and spots).
struct Corridor {
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> stretches;
    float halfWidth = 8;
    void AddPolyline(const std::vector<Engine::Vector3>& points);
    /// Stretches from `p` to the two points of `to` nearest to it.
    void AddDetour(Engine::Vector3 p, const std::vector<Engine::Vector3>& to);
    bool Contains(float x, float z) const;
};

/// Trees, rocks and bushes scattered over the ground outside `keepClear`, seeded.
void Scatter(RideWorld& world, const Corridor& keepClear, int trees, int rocks, int bushes,
             int seed, bool pines);

} // namespace Content::Missions
