#include "content/openworld/OpenWorldScene.h"

#include "content/missions/Goals.h"
#include "content/missions/RideWorld.h"
#include "content/missions/Scenery.h"
#include "engine/scene/SceneRegistry.h"

namespace Content::OpenWorld {

using namespace Content::Missions;
using Engine::Color;
using Engine::Vector3;

namespace {

void BuildOpenWorld() {
    RideSetup setup;
    setup.scene = k_OpenWorldScene;
    setup.fallbackTitle = "Open World";
    setup.exitScene = "MainMenu";
    setup.exitLabel = "Main Menu";
    setup.terrain.rolling = 2.2f;
    setup.terrain.seed = 21;
    setup.terrain.hills = {{-60, 55, 35, 12}, {65, 60, 30, 9}, {70, -55, 28, 8}};
    setup.terrain.riverZ = -30;
    setup.terrain.riverWidth = 12;
    setup.terrain.fords = {-55, 0, 55};
    setup.start = {0, 0, -8};
    RideWorld world = BuildRideWorld(setup);

    RiverBanks(world);
    // The village by the start.
    const Color walls[] = {{0.93f, 0.88f, 0.78f, 1},
                           {0.85f, 0.80f, 0.90f, 1},
                           {0.95f, 0.90f, 0.70f, 1},
                           {0.80f, 0.88f, 0.80f, 1}};
    const Vector3 houses[] = {{-18, 0, 8}, {-16, 0, 24}, {16, 0, 10}, {20, 0, 26}, {0, 0, 38}};
    for (size_t i = 0; i < std::size(houses); ++i)
        House(*world.scenery, world.Ground(houses[i].x, houses[i].z),
              houses[i].x < 0 ? 90.0f : -90.0f, walls[i % std::size(walls)]);
    CareStation(world, Care::Food, -6, 14);
    CareStation(world, Care::Water, 6, 14);
    CareStation(world, Care::Rest, 0, 52);
    Tower(*world.scenery, world.Ground(-60, 55));

    Corridor village;
    village.halfWidth = 26;
    village.AddPolyline({world.Ground(0, -20), world.Ground(0, 45)});
    Scatter(world, village, 140, 40, 60, 777, true);
}

} // namespace

void RegisterOpenWorldScene() {
    Engine::SceneRegistry::Register(k_OpenWorldScene, BuildOpenWorld);
}

} // namespace Content::OpenWorld
