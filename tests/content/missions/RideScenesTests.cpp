/*
 * Plays the mission and race scenes in a test world and checks their goals, clocks, results,
 * pausing, boundaries and care spots. Each ride test loads a scene by name, looks its objects up
 * in the loaded world and steps frames. The horse is mostly driven through the input system,
 * either by an axis held down or by a RouteFollower that steers before each frame. Winning, losing
 * and finishing are then read from the end screens, the GameManager and the name of the active
 * scene. Two of the rides can also be written out as input scripts.
 */
#include "content/Content.h"
#include "content/missions/MissionScenes.h"
#include "content/missions/RaceGlue.h"
#include "content/missions/RideGlue.h"
#include "content/missions/RideScenes.h"
#include "data/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "missions/LevelManagerNew.h"
#include "missions/MyEndGameScreen.h"
#include "missions/Star.h"
#include "missions/Thing.h"
#include "missions/ThingMonitor.h"
#include "packages/riding/HorseController.h"
#include "packages/riding/JumpObstacle.h"
#include "stable/HorseManager.h"
#include "tests/content/missions/RouteFollower.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/modes/PauseMenu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Vector3;
using RideTesting::RouteFollower;
using TowerDefense::Game::GameManager;

namespace {

struct RideTest : ::testing::Test {
    Engine::Testing::TestWorld tw;

    // Scenes are loaded by name, so they have to be registered before a test body runs.
    RideTest() { Content::RegisterAll(); }

    Engine::InputSystem& input() { return tw.world().GetSystem<Engine::InputSystem>(); }
    Engine::UI::UISystem& ui() { return tw.world().GetSystem<Engine::UI::UISystem>(); }
    void Start(const std::string& scene) {
        ASSERT_TRUE(tw.world().LoadSceneNow(scene));
        tw.StepFrames(1);
    }
    // Looked up anew on each call, so it gives the horse of the scene loaded now. The scene must
    // hold a HorseController, as the result is dereferenced at once.
    SceneObject& horse() {
        return Engine::FindObjectOfType<Riding::HorseController>()->sceneObject();
    }
    Vector3 At(const std::string& path) { return Engine::FindObject(path)->transform().position(); }
    std::string Text(const std::string& path) {
        return Engine::FindObject(path)->GetComponent<Engine::UI::Label>()->text;
    }
    /// Rides through the points until every one was reached or `over` holds; true when that
    /// happened within `seconds`.
    bool Ride(RouteFollower& follower, float seconds, std::function<bool()> over = {}) {
        // `over` is empty by default, and calling an empty std::function throws, so it is tested
        // before it is called.
        const auto finished = [&] { return follower.done() || (over && over()); };
        // Seconds become frames at 60 a second: 85 gives 5100 frames, 3.5 gives 210. The end is
        // checked before each frame, so no steering happens once the ride is over.
        for (int frame = 0; frame < int(seconds * 60) && !finished(); ++frame) {
            follower.Steer(horse().transform());
            tw.StepFrames(1);
        }
        // Lets go of the axes, or the last steering would go on acting in the frames a test steps
        // afterwards.
        input().ClearAxis("Vertical");
        input().ClearAxis("Horizontal");
        // Asked once more after the loop, so a ride that ends on its very last frame still counts.
        return finished();
    }
    // Mission 1 ridden through every gate, with a detour to each star on the way.
    std::vector<Vector3> MeadowRoute() {
        // The order matters: the follower takes the points strictly in turn, and each star is
        // visited between two gates.
        std::vector<Vector3> route;
        for (const char* name : {"Checkpoint1", "Star1", "Checkpoint2", "Star2", "Checkpoint3",
                                 "Star3", "Checkpoint4"})
            route.push_back(At(name));
        return route;
    }
    MyEndGameScreen& endScreen() { return *Engine::FindObjectOfType<MyEndGameScreen>(); }
};

} // namespace

TEST_F(RideTest, EveryRideBuildsWithItsGoalsOnTheGround) {
    for (const std::string& scene : Content::Missions::RideSceneNames()) {
        SCOPED_TRACE(scene);
        Start(scene);
        // The race keeps its checkpoints in an asset of its own, while the missions share one name
        // that each load is expected to fill for its own scene.
        auto* checkpoints = Engine::DataAssets::Get<ThingRuntimeSet>(
            scene == "HorseRace" ? "RaceCheckpoints" : Content::Missions::k_MissionCheckpoints);
        ASSERT_NE(checkpoints, nullptr);
        if (scene == "HorseRace") {
            EXPECT_GE(checkpoints->Items.size(), 6u);
        } else {
            EXPECT_GE(checkpoints->Items.size(), 4u);
            EXPECT_LE(checkpoints->Items.size(), 6u);
            EXPECT_EQ(Engine::DataAssets::Get<StarsRuntimeSet>(Content::Missions::k_MissionStars)
                          ->Items.size(),
                      3u);
            EXPECT_GT(Engine::FindObjectOfType<ThingMonitor>()->levelTime, 60);
            EXPECT_NE(LevelManagerNew::instance(), nullptr);
        }
        EXPECT_NE(GameManager::instance(), nullptr);
        EXPECT_EQ(horse().tag, "Player");
        // Gives the horse time to come to rest before its grounding is checked.
        tw.StepSeconds(2);
        EXPECT_TRUE(horse().GetComponent<Engine::CharacterController>()->isGrounded())
            << "the horse stands on the ground";
        EXPECT_EQ(Engine::FindObjectOfType<TowerDefense::UI::PauseMenu>()->state(),
                  TowerDefense::UI::PauseMenu::State::Closed);
    }
    // Checked once after the loop, so an error logged while any of the scenes ran fails the test.
    EXPECT_EQ(tw.log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST_F(RideTest, MissionClocksRiseInDifficultyAndLeaveTimeToSpare) {
    // Starts at zero so the first mission passes with any count; after that the number of
    // checkpoints may stay level or rise, but not fall.
    int previousCheckpoints = 0;
    for (int n = 1; n <= 5; ++n) {
        const std::string scene = "Mission" + std::to_string(n);
        Start(scene);
        const auto count =
            Engine::DataAssets::Get<ThingRuntimeSet>(Content::Missions::k_MissionCheckpoints)
                ->Items.size();
        EXPECT_GE(int(count), previousCheckpoints) << scene;
        previousCheckpoints = int(count);
        // The clock in the built scene has to agree with the time the mission table gives for the
        // same name.
        EXPECT_EQ(Engine::FindObjectOfType<ThingMonitor>()->levelTime,
                  Content::Missions::MissionLevelTime(scene));
    }
}

TEST_F(RideTest, MissionOneRiddenThroughItsGatesIsWonAndOpensMissionTwo) {
    Start("Mission1");
    RouteFollower follower(input(), MeadowRoute());
    // The fence on the first leg is jumped: the direct way to the first gate.
    std::vector<Riding::JumpObstacle*> obstacles;
    Engine::FindObjectsOfType(obstacles);
    std::vector<Vector3> jumps;
    for (const Riding::JumpObstacle* o : obstacles)
        jumps.push_back(o->transform().position());
    // Without the obstacles the follower would neither gallop nor press jump, and the check for
    // one cleared obstacle below would fail.
    follower.JumpOver(jumps);
    // Taken before the first steered frame, because the script times each recorded press as this
    // frame plus its index.
    const int startFrame = int(Engine::Time::frameCount());
    // The ride ends at whichever comes first, the last point or the opened end screen. The time
    // limit is 85 s, and the message tells how far the horse got if that runs out.
    ASSERT_TRUE(Ride(follower, 85, [this] { return endScreen().opened(); }))
        << "reached " << follower.reached() << " points, at " << horse().transform().position().x
        << ", " << horse().transform().position().y << ", " << horse().transform().position().z
        << " after " << Engine::Time::time() << " s, "
        << horse().GetComponent<Riding::HorseController>()->jumps() << " jumps, "
        << horse().GetComponent<Riding::HorseController>()->refusals() << " refusals";
    // The ride may have ended on the last point rather than on the end screen, so two more frames
    // are given before the screen is required to be open.
    tw.StepFrames(2);
    MyEndGameScreen& end = endScreen();
    ASSERT_TRUE(end.opened());
    EXPECT_EQ(Text("EndScreen/Card/Headline"), "MEADOW RUN COMPLETE!");
    GameManager& manager = *GameManager::instance();
    EXPECT_EQ(manager.GetCurrency(), 1500);
    EXPECT_EQ(manager.GetStarsForLevel("1"), 3);
    EXPECT_GT(manager.GetHighScoreForLevel("1"), 0);
    EXPECT_FALSE(horse().GetComponent<Riding::HorseController>()->acceptsInput);
    EXPECT_EQ(horse().GetComponent<Riding::HorseController>()->obstaclesCleared(), 1);
    // Asserted, because the scene name and title checked next mean nothing if the button did not
    // take the click.
    ASSERT_TRUE(ui().Click("EndScreen/Card/NextLevel/NextLevelButton"));
    tw.StepFrames(2);
    EXPECT_EQ(tw.world().activeSceneName(), "Mission2");
    EXPECT_EQ(Text("PlayHud/Title/Text"), "River Crossing");

    // Writes the ride as a script to the path held in the environment variable. getenv returns
    // null when it is not set, and then nothing is written.
    if (const char* out = std::getenv("MH_WRITE_RIDE_SCRIPT")) {
        std::ofstream(out) << follower.Script(startFrame);
    }
}

TEST_F(RideTest, MissionOneIsLostWhenTheClockRunsOut) {
    Start("Mission1");
    const int levelTime = Engine::FindObjectOfType<ThingMonitor>()->levelTime;
    constexpr float k_Coarse = 0.125f; // a standing horse needs no fine steps
    // The two steps straddle the deadline: with a clock of 90 s the screen must still be closed at
    // about 89 s and open at about 90.5 s.
    tw.StepSeconds(float(levelTime) - 1, k_Coarse);
    EXPECT_FALSE(endScreen().opened());
    tw.StepSeconds(1.5f, k_Coarse);
    ASSERT_TRUE(endScreen().opened());
    EXPECT_EQ(Text("EndScreen/Card/Headline"), "MEADOW RUN FAILED!");
    // A lost mission offers no way on, so the next level button is switched off.
    EXPECT_FALSE(endScreen().nextLevelButton->sceneObject().activeSelf());
    EXPECT_EQ(GameManager::instance()->GetCurrency(), 0);

    // The card works with keys alone: the first arrow focuses Restart, right reaches the menu.
    for (Engine::Key key : {Engine::Key::Down, Engine::Key::Right, Engine::Key::Enter}) {
        input().PressKey(key);
        tw.StepFrames(1);
        input().ReleaseKey(key);
        tw.StepFrames(1);
    }
    tw.StepFrames(2);
    EXPECT_EQ(tw.world().activeSceneName(), "LevelSelect");
}

TEST_F(RideTest, ABoughtSpeedUpgradeRidesFaster) {
    // Reloads the scene on each call, so both rides start from the same place and last the same
    // three seconds. Height is ignored in the distance.
    const auto distance = [this] {
        Start("Mission5"); // nothing to jump on its first leg
        const Vector3 from = horse().transform().position();
        input().SetAxis("Vertical", 1);
        tw.StepSeconds(3);
        input().ClearAxis("Vertical");
        const Vector3 to = horse().transform().position();
        return std::hypot(to.x - from.x, to.z - from.z);
    };
    const float before = distance();
    Start("MainMenu");
    GameManager::instance()->AddCurrency(1000);
    // Past the menu's opening notices (a daily spin may come first), into the stable.
    ui().Click("MainMenu/Canvas/RewardPage/Card/ClaimButton");
    tw.StepFrames(1);
    // Unlike the claim click above, whose result is ignored, this one has to succeed before the
    // title page can be used.
    ASSERT_TRUE(ui().Click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton"));
    tw.StepFrames(1);
    ASSERT_TRUE(ui().Click("MainMenu/Canvas/TitlePage/StableButton"));
    tw.StepFrames(1);
    ASSERT_TRUE(ui().Click("MainMenu/Canvas/HorseShopPage/Upgrades/SpeedButton"));
    tw.StepFrames(1);
    EXPECT_LT(GameManager::instance()->GetCurrency(), 1000) << "the upgrade was paid";
    const float after = distance();
    // Comparing the ratio leaves the horse's base speed out of the test: 20 m before and 22 m
    // after gives 1.1, and anything from 1.08 to 1.12 passes.
    EXPECT_NEAR(after / before, 1.1f, 0.02f) << before << " m then " << after << " m";
}

TEST_F(RideTest, EscapeAndStartPauseTheRideAndTheHorseStandsStill) {
    Start("Mission2");
    auto& pause = *Engine::FindObjectOfType<TowerDefense::UI::PauseMenu>();
    // The axis stays held through the whole pause, so a horse that stands still is held by the
    // pause and not by a lack of input. It also lets the horse move again after the menu closes
    // without new input.
    input().SetAxis("Vertical", 1);
    tw.StepFrames(10);
    input().PressKey(Engine::Key::Escape);
    tw.StepFrames(1);
    input().ReleaseKey(Engine::Key::Escape);
    EXPECT_EQ(pause.state(), TowerDefense::UI::PauseMenu::State::Open);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    const Vector3 held = horse().transform().position();
    const int shown = Engine::FindObjectOfType<ThingMonitor>()->totalRem;
    // With the time scale at zero these three seconds must change nothing, which is why position
    // and clock are compared exactly.
    tw.StepSeconds(3);
    EXPECT_EQ(horse().transform().position().z, held.z) << "no riding under the pause menu";
    EXPECT_EQ(Engine::FindObjectOfType<ThingMonitor>()->totalRem, shown);
    input().PressKey(Engine::Key::P); // a controller's Start
    tw.StepFrames(1);
    input().ReleaseKey(Engine::Key::P);
    EXPECT_EQ(pause.state(), TowerDefense::UI::PauseMenu::State::Closed);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    tw.StepFrames(10);
    EXPECT_NE(horse().transform().position().z, held.z);
}

TEST_F(RideTest, TheHorseStaysInsideTheWorld) {
    Start("Mission1");
    // Full gallop at the boundary fence for half a minute.
    input().SetAxis("Vertical", 1);
    tw.StepSeconds(30);
    const Vector3 at = horse().transform().position();
    // The larger of the two coordinates bounds a square around the origin: (30, -98) gives 98 and
    // passes, (30, -101) gives 101 and fails.
    EXPECT_LT(std::max(std::fabs(at.x), std::fabs(at.z)), 100.0f);
    EXPECT_GT(at.y, -5.0f);

    // Dropped below the ground anyway: put back on the route, with a fade.
    auto* guard = horse().GetComponent<Content::Missions::FallGuard>();
    // Sets the horse 30 m lower than where it stands, keeping x and z, so it is under the ground
    // without having ridden there.
    horse().transform().SetPosition({at.x, at.y - 30, at.z});
    tw.StepSeconds(1);
    // Exactly one: a single fall must not set off a second rescue within the same second.
    EXPECT_EQ(guard->rescues(), 1);
    EXPECT_GT(horse().transform().position().y, -5.0f);
    tw.log().Clear();
}

TEST_F(RideTest, CareSpotsRefillTheNeedTheyServe) {
    Start("Mission1");
    auto& care = *horse().GetComponent<HorseManager>();
    // A low value leaves room for the rise that is measured below.
    care.thirst = 20;
    // Half the default reach of 1.6, so the horse comes closer to the spot before the point counts
    // as reached.
    RouteFollower follower(input(), {At("WaterSpot")}, 0.8f);
    ASSERT_TRUE(Ride(follower, 30));
    tw.StepFrames(3);
    EXPECT_EQ(care.currentState, HorseStates::Drinking);
    // Read only once drinking has begun, so the ride and the first frames at the spot do not enter
    // the sum. Two seconds must then add 10, which is 5 a second, give or take 0.5 in all.
    const float drinking = care.thirst;
    tw.StepSeconds(2);
    EXPECT_NEAR(care.thirst, drinking + 10, 0.5f);
}

TEST_F(RideTest, TheRaceStartsAfterTheCountdownAndShowsThePlayersPlace) {
    Start("HorseRace");
    std::vector<Vector3> gates;
    for (int i = 1; i <= 7; ++i)
        gates.push_back(At("Gate" + std::to_string(i)));
    gates.push_back(At("Finish"));
    const Vector3 line = horse().transform().position();
    // The rider pushes on from the first frame; the countdown holds the horse for 4 s.
    RouteFollower follower(input(), gates);
    auto& standings = *Engine::FindObjectOfType<Content::Missions::RaceStandings>();
    // Taken before both rides below. The same follower records through them, so its script covers
    // the countdown as well as the race.
    const int startFrame = int(Engine::Time::frameCount());
    // 3.5 s lies inside the 4 s countdown, so the ride has to run out of time while the follower
    // keeps pushing forward.
    ASSERT_FALSE(Ride(follower, 3.5f));
    const Vector3 held = horse().transform().position() - line;
    EXPECT_LT(std::hypot(held.x, held.z), 0.01f) << "held at the line during the countdown";
    // Carries on with the same follower, and stops as soon as the player has a place or the last
    // point is reached.
    ASSERT_TRUE(Ride(follower, 120, [&standings] { return standings.playerPlace() > 0; }));
    tw.StepFrames(2);
    ASSERT_GT(standings.playerPlace(), 0);
    // Counts the rivals that have finished. With two of them home the player must be third, both
    // in the standings and on the card.
    int ahead = 0;
    std::vector<Content::Missions::RivalRider*> rivals;
    Engine::FindObjectsOfType(rivals);
    for (auto* rival : rivals)
        ahead += rival->finished() ? 1 : 0;
    EXPECT_EQ(standings.playerPlace(), ahead + 1) << "one place behind every rival already home";
    EXPECT_EQ(Text("RaceFinish/Card/Place"),
              "You finished " + Content::Missions::RaceStandings::Ordinal(ahead + 1) + "!");
    EXPECT_TRUE(Engine::FindObject("RaceFinish")->GetComponent<Engine::UI::Canvas>()->enabled());
    if (const char* out = std::getenv("MH_WRITE_RACE_SCRIPT"))
        std::ofstream(out) << follower.Script(startFrame);
}

TEST(RaceStandings, OrdinalsAndPlaces) {
    using Content::Missions::RaceStandings;
    // 11 and 12 end in 1 and 2 but still take "th", while 21 goes back to "st".
    const std::pair<int, const char*> rows[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},  {4, "4th"},
                                                {11, "11th"}, {12, "12th"}, {21, "21st"}};
    for (const auto& [n, text] : rows)
        EXPECT_EQ(RaceStandings::Ordinal(n), text);
}
