/*
 * Assembles a playable ride from a setup: ground, sky, boundary fence, horse and rider, camera,
 * pause menu, heads-up display, photo mode and fall guard. BuildRideWorld does this in an order
 * that matters, because later steps use pointers that earlier ones store in the RideWorld: the
 * fence needs the scenery root, and the care bars need the horse and its manager. Corridor and
 * Scatter come into play afterwards: a scene collects its routes as stretches, then strews trees,
 * rocks and bushes where no stretch comes near.
 */
#include "content/missions/RideWorld.h"

#include "content/levels/LevelListContent.h"
#include "content/missions/JumpObstacles.h"
#include "content/missions/RideGlue.h"
#include "content/missions/Scenery.h"
#include "content/modes/FollowCamera.h"
#include "content/modes/ModeScenes.h"
#include "content/photo/PhotoMode.h"
#include "content/style/MenuStyle.h"
#include "data/GameManager.h"
#include "data/PreferenceKeys.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/World.h"
#include "stable/HorseAndPlayerData.h"
#include "stable/InfiniteLevelUpSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Content::Missions {

using namespace Content::Menu;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

// Rides started on their own (a test, `--scene`) get the game manager the menu would have made.
void EnsureGameManager() {
    // An existing manager is kept together with its level list, so this can run at the start of a
    // ride whether or not the menu came first.
    if (TowerDefense::Game::GameManager::instanceExists())
        return;
    auto& manager =
        Engine::CreateObject("GameManager").AddComponent<TowerDefense::Game::GameManager>();
    manager.levelList =
        Engine::DataAssets::Get<Core::Game::LevelList>(Core::Game::k_LevelListAssetName);
}

void BuildSky(bool night) {
    SceneObject& sun = Engine::CreateObject("Sun");
    sun.transform().SetEulerAngles({night ? 35.0f : 50.0f, -30, 0});
    auto& light = sun.AddComponent<Engine::Light>();
    light.intensity = night ? 0.5f : 1.05f;
    light.color = night ? Color{0.55f, 0.62f, 0.95f, 1} : Color{1, 0.97f, 0.9f, 1};
    Engine::RenderSettings& look = Engine::RenderSettings::current();
    look.ambientLight = night ? Color{0.16f, 0.18f, 0.30f, 1} : Color{0.42f, 0.45f, 0.5f, 1};
    look.fog = true;
    look.fogMode = Engine::FogMode::Linear;
    look.fogColor = night ? Color{0.06f, 0.08f, 0.16f, 1} : Color{0.70f, 0.82f, 0.95f, 1};
    // Linear fog is complete at its end distance, 110 by night and 260 by day. Both lie short of
    // the camera's far plane at 320, so ground is hidden by fog before it is cut off.
    look.fogStartDistance = night ? 25.0f : 90.0f;
    look.fogEndDistance = night ? 110.0f : 260.0f;
}

// A fence round the rideable ground, just inside the rim, following the ground.
void BuildBoundary(RideWorld& world) {
    // With the default rim start of 100 the fence stands at 98. Each side then runs from -98 to 98
    // in steps of 12: sixteen full pieces, and a last one of 4 that the min below cuts short at
    // the corner.
    const float edge = world.terrain.shape().rimStart - 2;
    constexpr float k_Step = 12;
    SceneObject& fences = world.scenery->CreateChild("Boundary");
    for (int side = 0; side < 4; ++side)
        for (float a = -edge; a < edge; a += k_Step) {
            const float b = std::min(edge, a + k_Step);
            // Turns a distance along the current side into a ground point. Sides 0 and 1 run along
            // x, sides 2 and 3 along z. Height is sampled only at the two ends of a piece, so a
            // larger step would follow the hills less closely.
            auto point = [&](float t) -> Vector3 {
                switch (side) {
                case 0:
                    return world.Ground(t, edge);
                case 1:
                    return world.Ground(t, -edge);
                case 2:
                    return world.Ground(edge, t);
                default:
                    return world.Ground(-edge, t);
                }
            };
            Fence(fences, point(a), point(b));
        }
}

Engine::UI::Slider& CareBar(SceneObject& card, const char* name, const char* caption, float y,
                            Color fill) {
    TextBox(card, std::string(name) + "Caption", caption, {0, 1}, {90, 26}, {14, y}, 18,
            Colors::White, true);
    auto& bar = LevelBar(card, name, {0, 1}, {200, 18}, {108, y - 4}, 100);
    // A bar without an image keeps its own look instead of failing here.
    if (auto* image = bar.sceneObject().GetComponentInChildren<Engine::UI::Image>())
        image->color = fill;
    return bar;
}

// Needs world.horse and world.care to be set already: it hands three bars to the horse manager and
// adds the experience system to the horse's root.
void BuildCareHud(RideWorld& world, SceneObject& hud) {
    SceneObject& card = Panel(hud, "CareCard", {0, 0}, {330, 190}, {20, 20}, Colors::Counter);
    auto& name =
        TextBox(card, "NameLabel", "", {0, 1}, {300, 30}, {14, -10}, 22, Colors::White, true);
    name.alignment = Engine::UI::TextAnchor::MiddleLeft;
    auto& names = card.AddComponent<HorseAndPlayerData>();
    names.HorseAndPlayerName = name;
    namespace Keys = PreferenceKeys;
    // These are the same stored choices BuildRideWorld builds the pair from, so the default names
    // belong to the horse and rider on screen.
    names.defaultRiderName = Horse::RiderLookOf(Keys::Characters.Get(0)).title;
    names.defaultHorseName = Horse::HorseLookOf(Keys::Horses.Get(0)).defaultName;

    HorseManager& care = *world.care;
    care.hungerSlider = CareBar(card, "FoodBar", "Food", -48, Colors::Sun);
    care.thirstSlider = CareBar(card, "WaterBar", "Water", -80, Colors::Sky);
    care.sleepinessSlider = CareBar(card, "RestBar", "Rest", -112, Colors::Berry);
    // Stamina takes another path than the three bars above: a component on this card links the bar
    // to the riding controller, and the horse manager has no part in it.
    auto& stamina = CareBar(card, "StaminaBar", "Stamina", -144, Colors::Grass);
    auto& staminaBar = card.AddComponent<StaminaBar>();
    staminaBar.horse = *world.horse.controller;
    staminaBar.bar = stamina;

    // The system sits on the horse while its label sits on the card, so they are joined by
    // references: the manager gets the system, and the system gets the text.
    auto& xp = world.horse.root->AddComponent<InfiniteLevelUpSystem>();
    care.xpSystem = xp;
    auto& level =
        TextBox(card, "HorseLevel", "1", {1, 1}, {60, 30}, {-14, -10}, 22, Colors::Sun, true);
    xp.xpText = level;
}

} // namespace

void Corridor::AddPolyline(const std::vector<Vector3>& points) {
    // Testing i + 1 against the size, not i against size - 1, keeps an empty list from wrapping
    // round to a huge count. One point adds nothing, and a closed route must repeat its first
    // point at the end.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        stretches.emplace_back(points[i], points[i + 1]);
}

void Corridor::AddDetour(Vector3 p, const std::vector<Vector3>& to) {
    // Sorting a copy leaves the caller's route in its riding order.
    std::vector<Vector3> nearest = to;
    std::sort(nearest.begin(), nearest.end(), [p](Vector3 a, Vector3 b) {
        return (a - p).sqrMagnitude() < (b - p).sqrMagnitude();
    });
    // Takes fewer than two when `to` is that short, and none when it is empty. With p at x = 0 and
    // points at x = 5, 20 and 9, the stretches lead to 5 and 9.
    for (size_t i = 0; i < std::min<size_t>(2, nearest.size()); ++i)
        stretches.emplace_back(p, nearest[i]);
}

bool Corridor::Contains(float x, float z) const {
    for (const auto& [a, b] : stretches) {
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float len2 = dx * dx + dz * dz;
        // Finds the nearest point of the stretch, clamped to its ends; height plays no part. For a
        // stretch from (0, 0) to (10, 0) and the point (13, 4), t is 1.3 and becomes 1, the
        // squared distance is 9 + 16 = 25, and that is inside the default 8 * 8 = 64. A stretch of
        // no length counts as a circle round its one point.
        const float t =
            len2 > 0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / len2, 0.0f, 1.0f) : 0;
        const float px = a.x + t * dx - x, pz = a.z + t * dz - z;
        if (px * px + pz * pz < halfWidth * halfWidth)
            return true;
    }
    return false;
}

void Scatter(RideWorld& world, const Corridor& keepClear, int trees, int rocks, int bushes,
             int seed, bool pines) {
    // One sequence feeds all three kinds in turn, so changing the number of trees also moves the
    // rocks and bushes.
    std::mt19937 random(static_cast<unsigned>(seed));
    const float edge = world.terrain.shape().rimStart - 6;
    std::uniform_real_distribution<float> coordinate(-edge, edge);
    std::uniform_real_distribution<float> size(0.8f, 1.3f);
    const auto place = [&](int count, auto&& build) {
        // The cap of 20 tries for each wanted piece ends the loop when little ground is free: 30
        // trees get at most 600 tries, and fewer may be placed.
        for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
            const float x = coordinate(random), z = coordinate(random);
            if (keepClear.Contains(x, z))
                continue;
            const TerrainShape& t = world.terrain.shape();
            // The distance is measured from the centre line against the full width, so a river 10
            // wide keeps 10 clear on either side, 5 of it bank.
            if (t.riverWidth > 0 && std::fabs(z - world.terrain.RiverCentreAt(x)) < t.riverWidth)
                continue;
            build(world.Ground(x, z), size(random));
            ++placed;
        }
    };
    SceneObject& parent = *world.scenery;
    // Sizes run from 0.8 to 1.3, so with `pines` set about three trees in five become pines, and
    // the smaller ones stay leafy.
    place(trees, [&](Vector3 at, float s) { Tree(parent, at, s, pines && s > 1.0f); });
    place(rocks, [&](Vector3 at, float s) { Rock(parent, at, s); });
    place(bushes, [&](Vector3 at, float s) { Bush(parent, at, s); });
}

RideWorld BuildRideWorld(const RideSetup& setup) {
    EnsureGameManager();
    RideWorld world(setup.terrain);
    world.title = Modes::TitleOf(setup.scene, setup.fallbackTitle);
    world.terrain.Build();
    world.scenery = &Engine::CreateObject("Scenery");
    BuildSky(setup.night);
    BuildBoundary(world);

    namespace Keys = PreferenceKeys;
    const int horse = Keys::Horses.Get(0);
    const int rider = Keys::Characters.Get(0);
    // The height in setup.start is ignored. The small lift starts the horse just above the ground,
    // not in it.
    const Vector3 start = world.Ground(setup.start.x, setup.start.z) + Vector3{0, 0.05f, 0};
    world.horse = Horse::BuildRideHorse(horse, rider, start, setup.startYaw);
    world.care = &world.horse.root->AddComponent<HorseManager>();
    // The pointer is dereferenced at once, so BuildRideHorse must have put HorseStats on the root.
    world.care->stats = *world.horse.root->GetComponent<Riding::HorseStats>();

    SceneObject& cameraObject = Engine::CreateObject("MainCamera");
    cameraObject.tag = "MainCamera";
    // Only a first position, behind along world z whatever the start yaw; FollowCamera replaces it
    // at its first late update.
    cameraObject.transform().SetPosition(start + Vector3{0, 3.5f, -8});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor =
        setup.night ? Color{0.06f, 0.08f, 0.16f, 1} : Color{0.55f, 0.75f, 0.95f, 1};
    camera.farClipPlane = 320;
    auto& follow = cameraObject.AddComponent<Modes::FollowCamera>();
    follow.candidates = {*world.horse.root};
    follow.distance = 7.5f;
    follow.height = 3.6f;
    follow.lookHeight = 1.8f;

    auto& loader =
        Engine::CreateObject("SceneLoader").AddComponent<TowerDefense::UI::SceneLoader>();
    loader.sceneToLoadName = setup.exitScene;
    world.loader = &loader;
    world.pause = &Modes::BuildPauseMenu(world.title, setup.exitLabel, loader);

    SceneObject& hud = Modes::ScreenCanvas("PlayHud", 0);
    world.hud = &hud;
    Text(Place(hud, "Title", {0.5f, 1}, {700, 50}, {0, -16}), "Text", world.title, 34,
         Colors::White, true);
    MakeButton(hud, "PauseButton", "Pause", {1, 1}, {150, 60}, {-20, -20}, Colors::Stone,
               On(*world.pause, &TowerDefense::UI::PauseMenu::Pause));
    TextBox(hud, "Controls",
            "W / Up ride   A D / Left Right turn   Shift gallop   Space jump   Esc pause",
            {0.5f, 0}, {900, 30}, {0, 12}, 18, Colors::White);
    BuildCareHud(world, hud);
    AddJumping(world);
    // The free photo camera stays over the rideable ground, inside the rim of hills.
    const float rim = setup.terrain.rimStart;
    Photo::AddPhotoMode({-rim, 0.5f, -rim}, {rim, 60, rim});

    SceneObject& veil = Modes::ScreenCanvas("Fade", 30);
    auto& fade = Fill(veil, "Veil").AddComponent<Engine::UI::Image>();
    fade.color = {0, 0, 0, 0};
    // The veil covers the whole screen, so as a raycast target it would take the clicks meant for
    // the buttons.
    fade.raycastTarget = false;
    auto& guard = world.horse.root->AddComponent<FallGuard>();
    guard.fade = fade;
    // With the default rim start this is 108, ten beyond the fence at 98, so riding along the
    // fence does not reach it.
    guard.limit = setup.terrain.rimStart + 8;
    // The guard keeps its own copy of the terrain, because `world` is a local returned by value
    // and a reference to it could be left dangling.
    guard.groundAt = [terrain = world.terrain](float x, float z) { return terrain.HeightAt(x, z); };
    return world;
}

} // namespace Content::Missions
