// The five missions: each a route of checkpoint gates on its own ground, three stars off the
// direct line, horse-care spots, scenery, and a clock that leaves a good rider time to spare.
// The clock is worked out from the route: its length plus a detour per star, ridden at the
// mission's pace (which rises from mission to mission), plus a start allowance.

#include "content/missions/MissionScenes.h"
#include "content/missions/EndScreen.h"
#include "content/missions/Goals.h"
#include "content/missions/JumpObstacles.h"
#include "content/missions/RideGlue.h"
#include "content/missions/Scenery.h"
#include "content/modes/ModeScenes.h"
#include "content/style/MenuStyle.h"
#include "engine/render/Mesh.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "missions/LevelManagerNew.h"
#include "missions/ThingMonitor.h"

#include <cmath>

namespace Content::Missions {

using namespace Content::Menu;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

struct Point {
    float x, z;
};

// A jump line across leg `leg` of the route (0: from the start to the first gate), `along` of
// the way.
struct JumpPlan {
    // Also the index of the checkpoint the leg ends at, so it has to stay below the number of
    // checkpoints; BuildMission does not check it.
    int leg;
    float along;
    JumpKind kind;
    float leftWing, rightWing;
};

// One mission as plain data; Plans fills it and BuildMission turns it into a scene. checkpoints
// must hold at least one point, since the start yaw is taken from the first, and pace must be
// above zero, since LevelTime divides by it.
struct MissionPlan {
    const char* scene = "";
    const char* fallbackTitle = "";
    TerrainShape terrain;
    Point start{};
    std::vector<Point> checkpoints;
    std::vector<Point> stars;
    std::vector<std::pair<Care, Point>> care;
    float pace = 4; // metres per second the clock allows
    int trees = 0, rocks = 0, bushes = 0;
    bool pines = false;
    bool night = false;
    std::vector<Point> houses;
    std::vector<Point> towers;
    std::vector<JumpPlan> jumps;
    Color banner{0.90f, 0.25f, 0.30f, 1};
};

constexpr float k_StarDetour = 30; // metres a star adds to the route
constexpr int k_StartAllowance = 10;

// Sets the roll and the seed and leaves the rest at its defaults; the river and the hills are
// added to a plan's terrain afterwards.
TerrainShape Ground(float rolling, int seed) {
    TerrainShape t;
    t.rolling = rolling;
    t.seed = seed;
    return t;
}

MissionPlan Plan(const char* scene, const char* title, TerrainShape terrain, Point start,
                 std::vector<Point> checkpoints, std::vector<Point> stars,
                 std::vector<std::pair<Care, Point>> care, float pace, int trees, int rocks,
                 int bushes) {
    MissionPlan plan;
    plan.scene = scene;
    plan.fallbackTitle = title;
    plan.terrain = std::move(terrain);
    plan.start = start;
    plan.checkpoints = std::move(checkpoints);
    plan.stars = std::move(stars);
    plan.care = std::move(care);
    plan.pace = pace;
    plan.trees = trees;
    plan.rocks = rocks;
    plan.bushes = bushes;
    return plan;
}

std::vector<MissionPlan> Plans() {
    std::vector<MissionPlan> plans;

    MissionPlan meadow =
        Plan("Mission1", "Meadow Run", Ground(1.2f, 1), {0, -70},
             {{0, -35}, {28, 2}, {4, 42}, {-32, 70}}, {{-14, -12}, {42, 30}, {-30, 42}},
             {{Care::Water, {14, -50}}, {Care::Food, {-14, 22}}, {Care::Rest, {24, 58}}}, 3.4f, 40,
             14, 30);
    meadow.houses = {{-60, -60}, {62, -30}};
    meadow.jumps = {{0, 0.34f, JumpKind::Fence, 10, 8}, {3, 0.5f, JumpKind::Log, 8, 8}};
    plans.push_back(meadow);

    MissionPlan river =
        Plan("Mission2", "River Crossing", Ground(1.4f, 2), {-60, -72},
             {{-52, -38}, {-40, -14}, {-36, 30}, {18, 52}, {45, 16}, {56, -40}},
             {{-4, -32}, {2, 66}, {76, -12}},
             {{Care::Water, {-30, -56}}, {Care::Food, {-6, 40}}, {Care::Rest, {70, -60}}}, 3.7f, 45,
             20, 30);
    // The route crosses z = 0 twice, on leg 2 near x -38.7 and on leg 5 near x 48.1, close to the
    // two fords. RiverBanks walls off the river between fords, so gates and fords have to be moved
    // together.
    river.terrain.riverZ = 0;
    river.terrain.riverWidth = 10;
    river.terrain.fords = {-38, 46};
    river.banner = {0.20f, 0.45f, 0.90f, 1};
    river.jumps = {{0, 0.5f, JumpKind::Fence, 9, 9}, {4, 0.63f, JumpKind::Log, 9, 9}};
    plans.push_back(river);

    MissionPlan forest =
        Plan("Mission3", "Forest Trail", Ground(1.8f, 3), {70, -76},
             {{52, -46}, {12, -30}, {-30, -44}, {-58, -6}, {-30, 34}, {20, 62}},
             {{30, -62}, {-52, -34}, {-4, 50}},
             {{Care::Water, {-10, -52}}, {Care::Food, {-58, 20}}, {Care::Rest, {44, 70}}}, 4.1f,
             170, 18, 40);
    forest.pines = true;
    forest.jumps = {{0, 0.5f, JumpKind::Fence, 9, 9}, {1, 0.5f, JumpKind::Log, 9, 9}};
    forest.banner = {0.95f, 0.60f, 0.15f, 1};
    plans.push_back(forest);

    MissionPlan hill =
        Plan("Mission4", "Hill Climb", Ground(1.2f, 4), {0, -78},
             {{-30, -44}, {-40, 0}, {-14, 24}, {0, 12}, {26, 30}, {40, -20}},
             {{-54, -22}, {12, 36}, {52, -46}},
             {{Care::Water, {-20, -64}}, {Care::Food, {-48, 18}}, {Care::Rest, {34, 8}}}, 4.0f, 60,
             35, 30);
    hill.terrain.hills = {{2, 16, 58, 13}};
    hill.towers = {{4, 22}};
    // A log, then a fence: a double on the way up.
    hill.jumps = {{0, 0.34f, JumpKind::Log, 9, 9}, {0, 0.72f, JumpKind::Fence, 9, 9}};
    hill.banner = {0.55f, 0.30f, 0.80f, 1};
    plans.push_back(hill);

    MissionPlan night =
        Plan("Mission5", "Night Ride", Ground(1.5f, 5), {-70, 70},
             {{-40, 52}, {-8, 66}, {26, 40}, {40, -26}, {6, -56}, {-40, -62}},
             {{-26, 76}, {56, 20}, {-14, -30}},
             {{Care::Water, {-20, 30}}, {Care::Food, {50, -6}}, {Care::Rest, {-10, -70}}}, 4.4f, 80,
             25, 30);
    night.night = true;
    night.jumps = {{3, 0.26f, JumpKind::Fence, 10, 10}, {5, 0.72f, JumpKind::Log, 9, 9}};
    night.houses = {{-60, -76}, {-72, -66}, {-52, -88}};
    night.banner = {1.0f, 0.85f, 0.30f, 1};
    plans.push_back(night);
    return plans;
}

// Sums straight legs from the start through the checkpoints in order, ignoring height. The first
// mission gives 35 + 46.4 + 46.7 + 45.6, about 173.7 m.
float RouteLength(const MissionPlan& plan) {
    float length = 0;
    Point from = plan.start;
    for (const Point& p : plan.checkpoints) {
        length += std::hypot(p.x - from.x, p.z - from.z);
        from = p;
    }
    return length;
}

// In the first mission three stars add 90 m, so 263.7 m at 3.4 m per second takes 77.6 s, rounded
// up to 78, and the allowance makes it 88.
int LevelTime(const MissionPlan& plan) {
    const float metres = RouteLength(plan) + k_StarDetour * static_cast<float>(plan.stars.size());
    const int seconds = static_cast<int>(std::ceil(metres / plan.pace)) + k_StartAllowance;
    // Integer division rounds up to a multiple of five: 88 becomes 92 / 5 * 5 = 90, and 90 stays
    // 90.
    return (seconds + 4) / 5 * 5;
}

// Passing x before z measures the angle from +z, so 0 faces +z and 90 faces +x. A house at (-60,
// -60) looking at the origin gets 45.
float YawBetween(Point from, Point to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 57.2957795f;
}

// Seconds are not padded: 90 reads 1m 30s and 65 reads 1m 5s.
std::string Clock(int seconds) {
    return "Time: " + std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s ";
}

// The goals card at the top left: the monitor's three labels.
void GoalsCard(RideWorld& world, ThingMonitor& monitor, int levelTime) {
    SceneObject& card =
        Panel(*world.hud, "GoalsCard", {0, 1}, {300, 130}, {20, -20}, Colors::Counter);
    const auto line = [&card](const char* name, const std::string& text,
                              float y) -> Engine::UI::Label& {
        auto& label =
            TextBox(card, name, text, {0, 1}, {270, 34}, {16, y}, 24, Colors::White, true);
        label.alignment = Engine::UI::TextAnchor::MiddleLeft;
        return label;
    };
    monitor.CheckpointsText = line("Checkpoints", "Checkpoints: ", -10);
    monitor.StarsText = line("Stars", "Stars: ", -48);
    monitor.TimeText = line("Time", Clock(levelTime), -86);
}

// The steps depend on each other: the world comes first because the goals stand on its ground, the
// gates next because the detours need the whole line, and Scatter after the jump lines because
// they add to the corridor it is given. The monitor, the level and the end screen follow.
void BuildMission(const MissionPlan& plan) {
    RideSetup setup;
    setup.scene = plan.scene;
    setup.fallbackTitle = plan.fallbackTitle;
    setup.terrain = plan.terrain;
    setup.start = {plan.start.x, 0, plan.start.z};
    setup.startYaw = YawBetween(plan.start, plan.checkpoints.front());
    setup.night = plan.night;
    RideWorld world = BuildRideWorld(setup);

    // Both sets are shared assets registered by RegisterMissionScenes. If either is missing, the
    // ride is left with its world but no gates, clock or end screen.
    auto* checkpoints = Engine::DataAssets::Get<ThingRuntimeSet>(k_MissionCheckpoints);
    auto* stars = Engine::DataAssets::Get<StarsRuntimeSet>(k_MissionStars);
    if (!checkpoints || !stars)
        return;

    std::vector<Vector3> line = {world.Ground(plan.start.x, plan.start.z)};
    Point from = plan.start;
    std::vector<Engine::Ref<Thing>> order;
    for (size_t i = 0; i < plan.checkpoints.size(); ++i) {
        const Point& p = plan.checkpoints[i];
        // Each gate faces along the leg that leads to it, the first from the start, so from moves
        // on only after the gate is built. order keeps the gates in riding sequence for the arrow.
        order.emplace_back(Gate(world, *checkpoints, "Checkpoint" + std::to_string(i + 1), p.x, p.z,
                                YawBetween(from, p), plan.banner));
        if (plan.night)
            for (float side : {-1.0f, 1.0f})
                Lantern(*world.scenery, world.Ground(p.x + side * 5.5f, p.z));
        line.push_back(world.Ground(p.x, p.z));
        from = p;
    }
    // Scattered scenery keeps off the route and the detours to the stars and the spots.
    Corridor route;
    route.AddPolyline(line);
    for (size_t i = 0; i < plan.stars.size(); ++i) {
        StarPickup(world, *stars, "Star" + std::to_string(i + 1), plan.stars[i].x, plan.stars[i].z);
        // Detours are worked out against the complete line, so this loop has to follow the one
        // that adds the gates.
        route.AddDetour(world.Ground(plan.stars[i].x, plan.stars[i].z), line);
    }
    for (const auto& [care, p] : plan.care) {
        CareStation(world, care, p.x, p.z);
        route.AddDetour(world.Ground(p.x, p.z), line);
    }
    // Fences and logs across some legs: jumped, the short way; ridden round, the long one.
    for (const JumpPlan& j : plan.jumps) {
        // Leg 0 begins at the start and leg n at checkpoint index n - 1: leg 3 of the first
        // mission runs from (4, 42) to (-32, 70), and its log at 0.5 stands at (-14, 56).
        const Point from = j.leg == 0 ? plan.start : plan.checkpoints[size_t(j.leg - 1)];
        const Point to = plan.checkpoints[size_t(j.leg)];
        PlaceJumpLine(
            world,
            CrossingOnLeg(from.x, from.z, to.x, to.z, j.along, j.kind, j.leftWing, j.rightWing),
            &route);
    }
    RiverBanks(world);
    for (const Point& p : plan.houses)
        House(*world.scenery, world.Ground(p.x, p.z), YawBetween(p, {0, 0}),
              {0.93f, 0.88f, 0.78f, 1});
    for (const Point& p : plan.towers)
        Tower(*world.scenery, world.Ground(p.x, p.z));
    // The scatter seed comes from the terrain's, 7919 for 1 and 15838 for 2, so the missions
    // differ. Stretches added to the route after this call would come too late to keep scenery off
    // them.
    Scatter(world, route, plan.trees, plan.rocks, plan.bushes, plan.terrain.seed * 7919,
            plan.pines);
    BuildRouteArrow(world, std::move(order));

    auto& level = Engine::CreateObject("LevelManager").AddComponent<LevelManagerNew>();
    auto& monitor = Engine::CreateObject("ThingMonitor").AddComponent<ThingMonitor>();
    const int levelTime = LevelTime(plan);
    monitor.Set = checkpoints;
    monitor.StarSet = stars;
    monitor.levelTime = levelTime;
    // The monitor's AllDead event leads to a win and its timeCompleted event to a loss; the
    // monitor watches the same sets the gates and stars were given.
    WireTo(monitor.AllDead, level, &LevelManagerNew::Win);
    WireTo(monitor.timeCompleted, level, &LevelManagerNew::Lose);
    GoalsCard(world, monitor, levelTime);

    MyEndGameScreen& end = BuildEndScreen(*stars);
    // The mission is over: the horse stops and the clock stands (the world stays, so an
    // uncollected star still counts as uncollected).
    end.OnEndGameScreenOpen.AddWiredListener(
        [horse = Engine::Ref<Riding::HorseController>(world.horse.controller),
         clock = Engine::Ref<ThingMonitor>(monitor)] {
            // The listener holds Refs and tests them, so it skips a horse or clock that is gone by
            // the time the screen opens.
            if (horse)
                horse->acceptsInput = false;
            if (clock && !clock->paused())
                clock->Pause();
        });
}

} // namespace

void RegisterMissionScenes() {
    Engine::DataAssetRegistry::Register<ThingRuntimeSet>(k_MissionCheckpoints);
    Engine::DataAssetRegistry::Register<StarsRuntimeSet>(k_MissionStars);
    // Static because the scene builders below keep references to the plans and run after this
    // function has returned; a local list would be gone by then.
    static const std::vector<MissionPlan> plans = Plans();
    for (const MissionPlan& plan : plans)
        Engine::SceneRegistry::Register(plan.scene, [&plan] { BuildMission(plan); });
}

int MissionLevelTime(const std::string& scene) {
    // Works from a fresh list, so it does not need the scenes to be registered. A name that is no
    // mission, such as Battle1, gives 0.
    for (const MissionPlan& plan : Plans())
        if (scene == plan.scene)
            return LevelTime(plan);
    return 0;
}

} // namespace Content::Missions
