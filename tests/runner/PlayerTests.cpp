/*
 * Checks how the runner's player is steered, scored, paid and killed, and how the camera and the
 * single-instance components react. Input goes into the rig's fake pointer and keys, the input
 * manager turns it into a fraction from -1 to 1, and the player moves by that fraction times its
 * speed and the frame time. Most tests use an empty road, so that only the coins and obstacles
 * they place themselves can matter. Frame counts stand for time, with 30 frames to a second.
 */
#include "tests/runner/RunnerRig.h"

#include "data/PreferenceKeys.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Random.h"
#include "runner/MoveBySwipeDirManager.h"
#include "runner/ScoreManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace RunnerTesting;
using Runner::AccelerationMode;
using Runner::InputManager;
using Runner::PlayerController;
using Runner::ScoreManager;
using Runner::ScoreMode;

namespace {

// A rig whose road carries nothing solid, so the player flies free: six empty parts, and only
// pass slabs on the recycled ones.
RigOptions EmptyRoad() {
    RigOptions o;
    o.roadLength = 6;
    o.coinFrequency = 0;
    o.solidObstacles = false;
    return o;
}

float X(PlayerController& p) {
    return p.transform().position().x;
}

} // namespace

TEST(RunnerInput, DragFractionIsDefinedForEverySensitivity) {
    struct Case {
        float delta, sensitivity, expected;
    };
    // The fraction is delta over sensitivity, held to -1..1: 25 / 50 is 0.5, and -150 / 50 = -3
    // becomes -1. At sensitivity 0 the sign of the drag decides, and no drag gives 0 where the
    // division would give NaN.
    for (Case c : {Case{25, 50, 0.5f}, Case{-150, 50, -1}, Case{50, 50, 1}, Case{0, 50, 0},
                   Case{3, 0, 1}, Case{-3, 0, -1}, Case{0, 0, 0}}) {
        float got = InputManager::DragFraction(c.delta, c.sensitivity);
        EXPECT_EQ(got, c.expected) << c.delta << " / " << c.sensitivity;
        EXPECT_FALSE(std::isnan(got));
    }
}

TEST(RunnerInput, ADragMovesThePlayerByThisFramesMovementOnlyAndKeysDoTheSame) {
    Rig rig(EmptyRoad());
    rig.Play();
    PlayerController& player = *rig.player();
    float pointer = 600;
    rig.input().SetPointerPosition({pointer, 300});
    rig.input().PressMouseButton(0);
    // The frame of the press only sets the pointer's starting point; drags are measured from one
    // frame to the next.
    rig.Step();
    struct Case {
        const char* name;
        float dragPixels; // this frame's pointer movement (sensitivity 50)
        float fraction;
    };
    // One press lasts through all the cases, so the order matters: the pointer goes 600, 650, 800,
    // 775 and stays there. Holding still after a drag must give 0, as the fraction belongs to one
    // frame's movement and not to the distance from the press.
    for (Case c : {Case{"held still", 0, 0}, Case{"a full drag", 50, 1},
                   Case{"a faster drag is capped", 150, 1}, Case{"half a drag back", -25, -0.5f},
                   Case{"held still again", 0, 0}}) {
        SCOPED_TRACE(c.name);
        // Taken before the step, because each case checks the change in x and not the place
        // reached so far.
        float x = X(player);
        pointer += c.dragPixels;
        rig.input().SetPointerPosition({pointer, 300});
        rig.Step();
        EXPECT_FLOAT_EQ(InputManager::Instance()->touchX, c.fraction);
        EXPECT_NEAR(X(player) - x, c.fraction * k_Frame * player.speed, 1e-4f);
    }
    rig.input().ReleaseMouseButton(0);
    rig.Step();
    EXPECT_EQ(InputManager::Instance()->touchX, 0);

    // The arrow keys steer as a full drag does while no press is in progress.
    rig.input().PressKey(Key::Left);
    float x = X(player);
    rig.Step();
    EXPECT_EQ(InputManager::Instance()->touchX, -1);
    EXPECT_NEAR(X(player) - x, -k_Frame * player.speed, 1e-4f);
    rig.input().ReleaseKey(Key::Left);
    rig.Step();
    EXPECT_EQ(InputManager::Instance()->touchX, 0);
}

TEST(RunnerPlayer, StaysBetweenTheWallsWhateverTheDragAndOnlyMovesWhilePlaying) {
    struct Case {
        float width;
        // Half the tunnel less half the player: 2 - 0.25 = 1.75 for the narrow one. For a width of
        // 5 this is 2 - 2.5 = -0.5, so the two bounds change sides and the band lies between them.
        float lo, hi; // the band of its x
    };
    // A player wider than the tunnel (bounds 0.5 and -0.5 backwards) stays between them.
    for (Case c : {Case{0.5f, -1.75f, 1.75f}, Case{5, -0.5f, 0.5f}}) {
        SCOPED_TRACE(c.width);
        RigOptions options = EmptyRoad();
        options.playerWidth = c.width;
        Rig rig(options);
        rig.Step(10);
        EXPECT_EQ(rig.player()->transform().position(), Vector3::zero()); // not playing yet
        rig.Play();
        // Left comes second, so the narrow player must end at the lower bound, which is checked
        // after the loop.
        for (Key key : {Key::Right, Key::Left}) {
            rig.input().PressKey(key);
            // 200 frames are nearly 7 s, far more than crossing the tunnel takes at the starting
            // speed of 3, so the wall is really reached.
            for (int i = 0; i < 200; ++i) {
                rig.Step();
                ASSERT_GE(X(*rig.player()), c.lo);
                ASSERT_LE(X(*rig.player()), c.hi);
            }
            rig.input().ReleaseKey(key);
        }
        // Only the narrow player has an exact resting place to check; with crossed bounds the band
        // is all that is required.
        if (c.width < 4) {
            EXPECT_FLOAT_EQ(X(*rig.player()), c.lo); // pressed against the left wall
        }
        EXPECT_TRUE(std::isfinite(rig.player()->transform().position().y));
    }
}

TEST(RunnerPlayer, ScoresAndSpeedsUpByEitherRule) {
    struct Case {
        const char* name;
        ScoreMode score;
        AccelerationMode accel;
    };
    for (Case c : {Case{"distance, distance", ScoreMode::Distance, AccelerationMode::Distance},
                   Case{"obstacle, obstacle", ScoreMode::Obstacle, AccelerationMode::Obstacle}}) {
        SCOPED_TRACE(c.name);
        Rig rig(EmptyRoad());
        rig.Step();
        Runner::GameManager& game = rig.game();
        game.ScoreMode = c.score;
        game.AccelMode = c.accel;
        // Even at a speed of 3 the player covers 3 / 30 = 0.1 in a frame, twice this distance, yet
        // ten frames must give ten scores and not twenty.
        game.DistanceGetScore = 0.05f; // less than a frame's travel: still one step per frame
        game.accelIndex = 4;
        int scores = 0;
        auto sub = ScoreManager::ScoreUpdated.Subscribe([&](int) { ++scores; });
        rig.Play();
        // Starting the run may announce a score of its own, so counting begins again here.
        scores = 0;
        rig.Step(10);
        PlayerController& player = *rig.player();
        if (c.score == ScoreMode::Distance) {
            EXPECT_EQ(scores, 10);
            // Speed follows the distance run from the run's start, up to the ceiling.
            EXPECT_FLOAT_EQ(player.speed, 10);
        } else {
            EXPECT_EQ(scores, 0);
            EXPECT_FLOAT_EQ(player.speed, 3);
            // Pass two obstacle slabs: a point and accelIndex each, up to maxMoveSpeed.
            for (float ahead : {2.0f, 4.0f}) {
                ObstacleTemplate(false)->Instantiate(
                    player.transform().position() + Vector3{0, 0, ahead}, Quaternion::identity());
            }
            // One second is enough to pass both slabs. The first lifts the speed from 3 to 7, and
            // the second would make it 11, which the ceiling cuts to 10.
            rig.Step(30);
            EXPECT_EQ(scores, 2);
            EXPECT_FLOAT_EQ(player.speed, 10);
        }
    }
}

TEST(RunnerPlayer, ANewRunResetsSpeedAndItsAccelerationOrigin) {
    Rig rig(EmptyRoad());
    rig.Play();
    rig.Step(120);
    PlayerController& player = *rig.player();
    EXPECT_GT(player.speed, 3);
    rig.game().GameOver();
    rig.Play();
    // The distance rule measures from originalPosZ. With the old run's origin kept, the distance
    // already covered would count again and the new run would begin too fast.
    EXPECT_NEAR(player.originalPosZ, player.transform().position().z, 1); // a few frames on
    EXPECT_LT(player.speed, 3.5f);
}

TEST(RunnerContacts, ACoinPaysOnceEvenWithTwoPlayerColliders) {
    RigOptions options = EmptyRoad();
    // Both colliders touch the coin, which would pay twice if each contact counted.
    options.twoPlayerColliders = true;
    Rig rig(options);
    rig.Play();
    PlayerController& player = *rig.player();
    CoinTemplate()->Instantiate(player.transform().position() + Vector3{0, 0, 1.5f},
                                Quaternion::identity());
    std::vector<int> counts;
    auto sub = Runner::CoinManager::CoinsUpdated.Subscribe([&](int n) { counts.push_back(n); });
    rig.Step(30);
    // Comparing the whole list checks two things at once: a single notification, and a count of 1
    // in it.
    EXPECT_EQ(counts, std::vector<int>{1});
    EXPECT_EQ(PreferenceKeys::MerroCoins.Get(), 1);
    EXPECT_EQ(FindWithTag("Gold"), nullptr);
}

TEST(RunnerContacts, ACrashRunsTheDeathOnceAndLeavesTheRunState) {
    // The death has to run in full with nobody subscribed too, so the effects below are checked in
    // both rounds.
    for (bool listening : {false, true}) {
        SCOPED_TRACE(listening);
        Rig rig(EmptyRoad());
        rig.Play();
        PlayerController& player = *rig.player();
        // Turns empty when the object is destroyed, which the plain reference above cannot show.
        // That reference must not be used once the player is gone.
        Ref<SceneObject> playerObject(player.sceneObject());
        int deaths = 0;
        Event<>::Subscription sub;
        if (listening)
            sub = PlayerController::PlayerDied.Subscribe([&] { ++deaths; });
        const Vector3 at = player.transform().position();
        // Two obstacles touching the player at once: it dies once.
        for (float dx : {-0.3f, 0.3f})
            ObstacleTemplate(true)->Instantiate(at + Vector3{dx, 0, 0.8f}, Quaternion::identity());
        auto& camera = *Runner::CameraController::Instance();
        int frames = 0;
        // Bounded, so that a crash that never comes fails the assertion below instead of looping
        // forever.
        while (!player.isDead() && frames++ < 30)
            rig.Step();
        ASSERT_TRUE(player.isDead());
        EXPECT_EQ(deaths, listening ? 1 : 0);
        auto* burst = FindWithTag("ParticleSystem")->GetComponent<ParticleSystem>();
        EXPECT_TRUE(burst->isPlaying());
        EXPECT_GT(camera.currentShakeDuration, 0);
        rig.Step(3); // 0.1 s: gone after its 0.05 s
        EXPECT_FALSE(playerObject);
        EXPECT_EQ(PlayerController::Instance(), nullptr);
        // Callable without a player, in which case the speed reads as 0.
        EXPECT_EQ(PlayerController::CurrentSpeed(), 0);
        // Dying does not end the run by itself; the state stays as it was.
        EXPECT_EQ(rig.game().GameState(), Runner::GameState::Playing);
        EXPECT_EQ(deaths, listening ? 1 : 0);
    }
}

TEST(RunnerCamera, FollowsThePlayerInsideTheTunnelAndShakesBackToWhereItWas) {
    Rig rig(EmptyRoad());
    rig.Play();
    auto& camera = *Runner::CameraController::Instance();
    Transform& view = camera.transform();
    EXPECT_EQ(camera.originalDistance, (Vector3{0, 1, -4}));
    rig.input().PressKey(Key::Right);
    // Four seconds of steering right press the player against the wall, so the camera's own
    // sideways limit is what gets checked.
    rig.Step(120);
    Vector3 player = rig.player()->transform().position();
    EXPECT_FLOAT_EQ(view.position().z, player.z - 4);
    EXPECT_NEAR(view.position().x, 1.5f, 1e-3f); // held half a unit inside the wall
    EXPECT_NEAR(view.position().y, 1, 1e-3f);

    rig.game().GameOver(); // no follow: the shake alone moves it
    const Vector3 before = view.position();
    camera.Shake();
    // The shake time shrinks by decreaseFactor per second, so it lasts shakeDuration /
    // decreaseFactor seconds. Dividing by the frame length and rounding up gives the frames: a
    // duration of 1 with a factor of 2 would take 0.5 s, or 15 frames.
    const int frames = int(std::ceil(camera.shakeDuration / camera.decreaseFactor / k_Frame));
    bool moved = false;
    // Stops one frame early, while the shake is still running; the two steps after the loop carry
    // it past its end.
    for (int i = 0; i < frames - 1; ++i) {
        rig.Step();
        moved |= view.position() != before;
    }
    EXPECT_TRUE(moved);
    rig.Step(2);
    // Compared exactly: the camera must return to the position it had, without any drift left over
    // from the shake.
    EXPECT_EQ(view.position(), before);
    EXPECT_EQ(camera.currentShakeDuration, 0);
}

TEST(RunnerCamera, WaitsForAPlayerAndFindsTheNextOne) {
    Rig rig(EmptyRoad());
    rig.Step();
    auto& camera = *Runner::CameraController::Instance();
    DestroyImmediate(rig.player()->sceneObject());
    camera.FollowNewPlayer();
    // Several frames without a player show that the camera goes on waiting and copes with having
    // no target.
    rig.Step(5);
    EXPECT_FALSE(camera.playerTransform);
    PlayerController& next = BuildPlayer({1, 0, 0});
    // The camera gets its new target through the game manager, so the reference is set here before
    // the steps.
    rig.game().playerController = Ref<PlayerController>(next);
    rig.Step(2);
    EXPECT_EQ(camera.playerTransform.get(), &next.sceneObject());
}

TEST(RunnerSingletons, ANewInstanceTakesOverFromADestroyedOne) {
    Rig rig(EmptyRoad());
    rig.Step();
    DestroyImmediate(*FindObject("InputManager"));
    // Destroying the holder has to empty the slot, or the next component would be taken for a
    // duplicate.
    EXPECT_EQ(InputManager::Instance(), nullptr);
    auto& fresh = CreateObject("Input2").AddComponent<InputManager>();
    EXPECT_EQ(InputManager::Instance(), &fresh);

    // The swipe mover reads "no living player" as standing still.
    DestroyImmediate(rig.player()->sceneObject());
    SceneObject& mover = CreateObject("Mover");
    mover.AddComponent<Runner::MoveBySwipeDirManager>();
    rig.Step(5);
    EXPECT_EQ(mover.transform().position(), Vector3::zero());
}
