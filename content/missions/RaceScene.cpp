// "HorseRace": a loop of race gates round a valley. A countdown holds everyone at the line;
// then the player and three rivals ride the loop, the rivals at fixed speeds along waypoints.
// The last gate is the finish; taking it ends the race and shows the player's place.

#include "content/missions/RaceScene.h"
#include "content/horse/HorseBuilder.h"
#include "content/missions/Goals.h"
#include "content/missions/RaceGlue.h"
#include "content/missions/RideGlue.h"
#include "content/missions/Scenery.h"
#include "content/modes/ModeScenes.h"
#include "content/style/MenuStyle.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "missions/CountDown.h"
#include "missions/ThingMonitorForRace.h"

#include <cmath>

namespace Content::Missions {

using namespace Content::Menu;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

struct Rival {
    int horse;
    int rider;
    const char* name;
    float speed;
    float lane; // metres to the side of the racing line
};

// The racing line is about 388 long, so these speeds bring the rivals home after roughly 69, 63
// and 57 seconds; the player has to beat 57 to win.
const Rival k_Rivals[] = {
    {5, 1, "Leo on Goldie", 5.6f, -3.0f},
    {2, 3, "Noah on Midnight", 6.2f, 3.0f},
    {9, 4, "Zoe on Vanilla", 6.8f, -6.0f},
};

// The racing line: the start, then the gates in order; the last gate is the finish.
const Vector3 k_Start{0, 0, -72};
const Vector3 k_Gates[] = {{30, 0, -50}, {62, 0, -6},  {50, 0, 46},   {0, 0, 66},
                           {-50, 0, 44}, {-62, 0, -8}, {-28, 0, -52}, {-4, 0, -62}};

// The heading in degrees, measured from +z towards +x, which is why x comes first in atan2. From
// the start to the first gate the differences are 30 and 22, giving about 54 degrees. Height plays
// no part.
float Yaw(Vector3 from, Vector3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 57.2957795f;
}

// Builds the result screen with its canvas disabled and hands its two labels to the standings.
// They fill the labels as riders finish, while the canvas stays hidden until the monitor's AllDead
// listener in BuildRace enables it.
SceneObject& FinishPanel(RideWorld& world, RaceStandings& standings) {
    SceneObject& root = Modes::ScreenCanvas("RaceFinish", 20);
    auto& canvas = *root.GetComponent<Engine::UI::Canvas>();
    canvas.SetEnabled(false);
    canvas.keyboardNavigation = true; // arrows / D-pad and Enter / A work the buttons
    Fill(root, "Shade").AddComponent<Engine::UI::Image>().color = Colors::Shade;
    SceneObject& card = Panel(root, "Card", {0.5f, 0.5f}, {620, 460}, {0, 0}, Colors::Card);
    standings.placeText =
        TextBox(card, "Place", "", {0.5f, 1}, {580, 70}, {0, -24}, 44, Colors::Ink, true);
    auto& order = TextBox(card, "Order", "", {0.5f, 1}, {520, 220}, {0, -110}, 28, Colors::Ink);
    order.alignment = Engine::UI::TextAnchor::UpperLeft;
    standings.orderText = order;
    MakeButton(card, "RaceAgainButton", "Race Again", {0.5f, 0}, {240, 70}, {-135, 30}, Colors::Sun,
               On(*world.loader, &TowerDefense::UI::SceneLoader::RestartCurrentScene));
    MakeButton(card, "MenuButton", "Main Menu", {0.5f, 0}, {240, 70}, {135, 30}, Colors::Sky,
               On(*world.loader, &TowerDefense::UI::SceneLoader::LoadScene));
    return root;
}

void BuildRace() {
    RideSetup setup;
    setup.scene = k_RaceScene;
    setup.fallbackTitle = "Horse Race";
    setup.exitScene = "MainMenu";
    setup.exitLabel = "Main Menu";
    setup.terrain.rolling = 1.0f;
    setup.terrain.seed = 11;
    setup.terrain.grass = {0.45f, 0.68f, 0.32f, 1};
    setup.start = k_Start;
    setup.startYaw = Yaw(k_Start, k_Gates[0]);
    RideWorld world = BuildRideWorld(setup);
    world.horse.controller->acceptsInput = false; // until the start

    auto* gates = Engine::DataAssets::Get<ThingRuntimeSet>(k_RaceCheckpoints);
    // The gates are built with this set and the monitor below counts from it, so the race can't be
    // laid out without it.
    if (!gates)
        return;
    // Collects the start and the eight gates, nine points in all, so the fence loop below sees
    // eight stretches and the corridor follows the whole ride.
    std::vector<Vector3> line = {k_Start};
    std::vector<Engine::Ref<Thing>> order;
    Vector3 from = k_Start;
    const int count = static_cast<int>(std::size(k_Gates));
    for (int i = 0; i < count; ++i) {
        const Vector3 p = k_Gates[i];
        const bool finish = i + 1 == count;
        const Color banner = finish ? Color{0.1f, 0.1f, 0.1f, 1} : Color{0.95f, 0.55f, 0.10f, 1};
        // Each gate is turned to the direction of arrival, from the previous point to this one.
        // The list must keep the riding order, because the route arrow points at the first entry
        // that is still active.
        order.emplace_back(Gate(world, *gates, finish ? "Finish" : "Gate" + std::to_string(i + 1),
                                p.x, p.z, Yaw(from, p), banner));
        line.push_back(p);
        from = p;
    }
    BuildRouteArrow(world, order);
    // Fences on both sides of each stretch make the loop read as a course.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector3 a = line[i], b = line[i + 1];
        const Vector3 mid = (a + b) * 0.5f;
        // A fifth of the stretch to each side of its middle: the fence covers the central 40
        // percent and leaves the ground near the gates open. The first stretch is about 37 long,
        // so its fences run for about 15.
        const Vector3 half = (b - a) * 0.2f;
        // The stretch's direction turned by a right angle in the ground plane, then scaled to 11.
        // That is less than the corridor's half width of 14 set below.
        const Vector3 across = Vector3{b.z - a.z, 0, a.x - b.x}.normalized() * 11;
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 c = mid + across * side;
            // Both ends get their own ground height, so a fence can follow a slope.
            Fence(*world.scenery, world.Ground(c.x - half.x, c.z - half.z),
                  world.Ground(c.x + half.x, c.z + half.z));
        }
    }
    CareStation(world, Care::Water, 8, -80);
    Corridor course;
    course.halfWidth = 14;
    course.AddPolyline(line);
    Scatter(world, course, 50, 16, 30, 4242, false);

    auto& standings = Engine::CreateObject("RaceStandings").AddComponent<RaceStandings>();
    SceneObject& finishPanel = FinishPanel(world, standings);

    std::vector<Engine::Ref<RivalRider>> rivals;
    for (const Rival& r : k_Rivals) {
        const Vector3 forward =
            (k_Gates[0] - k_Start) * (1.0f / (k_Gates[0] - k_Start).magnitude());
        // The forward direction turned a quarter to the right: heading along +z it would be +x.
        // Here it is about (0.59, 0, -0.81), so a lane of -3 puts the rival to the left of the
        // start, near x -1.8 and z -69.6.
        const Vector3 side{forward.z, 0, -forward.x};
        const Vector3 at = world.Ground(k_Start.x + side.x * r.lane, k_Start.z + side.z * r.lane);
        SceneObject& rival = Engine::CreateObject(std::string("Rival ") + r.name);
        rival.transform().SetPosition(at);
        rival.transform().SetEulerAngles({0, Yaw(k_Start, k_Gates[0]), 0});
        const Horse::HorseModel model = Horse::BuildHorse(rival, r.horse);
        // The index relies on the order in which BuildHorse creates the model's children; a change
        // there must be matched here.
        model.model->transform().GetChild(6).sceneObject().SetActive(true); // saddled
        // The seat is a child of the model, so the rider moves and turns with the horse without
        // code of its own.
        SceneObject& seat = model.model->CreateChild("Rider");
        seat.transform().SetLocalPosition({0, Horse::k_SeatHeight, -0.05f});
        Horse::BuildRider(seat, r.rider, Horse::RiderPose::Seated);
        auto& rider = rival.AddComponent<RivalRider>();
        rider.speed = r.speed;
        rider.riderName = r.name;
        rider.standings = standings;
        // The terrain is copied into the function, because the local world is gone when the
        // rival's Update calls it.
        rider.groundAt = [terrain = world.terrain](float x, float z) {
            return terrain.HeightAt(x, z);
        };
        for (int i = 0; i < count; ++i) {
            const Vector3 p = k_Gates[i];
            // Half the start lane keeps the rivals apart but closer to the gates: a lane of -6
            // rides 3 off the line. The offset keeps the direction it had at the start and doesn't
            // turn with the course. The height of 0 is a filler, since RivalRider takes its height
            // from groundAt.
            rider.waypoints.push_back(
                {p.x + side.x * r.lane * 0.5f, 0, p.z + side.z * r.lane * 0.5f});
        }
        rivals.emplace_back(rider);
    }

    SceneObject& card =
        Panel(*world.hud, "RaceCard", {0, 1}, {260, 70}, {20, -20}, Colors::Counter);
    TextBox(card, "GatesCaption", "Gates left", {0, 0.5f}, {150, 40}, {14, 0}, 24, Colors::White,
            true);
    auto& left =
        TextBox(card, "GatesLeft", "", {1, 0.5f}, {80, 40}, {-14, 0}, 28, Colors::Sun, true);
    auto& monitor = Engine::CreateObject("RaceMonitor").AddComponent<ThingMonitorForRace>();
    monitor.Set = gates;
    monitor.CheckpointsText = left;
    // Runs when the player has taken the last gate. The place is fixed first, so the text is ready
    // when the panel appears, and then the horse stops taking input. The rivals are not stopped
    // here: one that arrives later still adds itself to the order shown on the panel.
    monitor.AllDead.AddWiredListener(
        [standings = Engine::Ref<RaceStandings>(standings),
         panel = Engine::Ref<Engine::UI::Canvas>(finishPanel.GetComponent<Engine::UI::Canvas>()),
         horse = Engine::Ref<Riding::HorseController>(world.horse.controller)] {
            if (RaceStandings* s = standings.get())
                s->PlayerFinished();
            if (panel)
                panel->SetEnabled(true);
            if (horse)
                horse->acceptsInput = false;
        });

    auto& countLabel = TextBox(*world.hud, "CountDown", "", {0.5f, 0.5f}, {600, 160}, {0, 210}, 120,
                               Colors::Sun, true);
    auto& countDown = Engine::CreateObject("CountDown").AddComponent<CountDown>();
    countDown.CountingText = countLabel;
    // One event frees the player and starts the rivals, so nobody gets a head start. The list of
    // rivals is captured by value, as the local one ends with BuildRace.
    countDown.RaceStart.AddWiredListener(
        [rivals, horse = Engine::Ref<Riding::HorseController>(world.horse.controller)] {
            if (horse)
                horse->acceptsInput = true;
            for (const auto& rival : rivals)
                if (RivalRider* r = rival.get())
                    r->StartRace();
        });
}

} // namespace

// Registers the gate set together with the scene, under the same key that BuildRace looks up;
// without the set the builder stops early.
void RegisterRaceScene() {
    Engine::DataAssetRegistry::Register<ThingRuntimeSet>(k_RaceCheckpoints);
    Engine::SceneRegistry::Register(k_RaceScene, BuildRace);
}

} // namespace Content::Missions
