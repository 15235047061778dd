/*
 * Rides a horse with scripted input and fixed time steps, and checks pace, speed, stamina, turning
 * and the value sent to the animator. The stick picks between standing, walking and trotting, and
 * the shift key asks for a gallop, which needs stamina and health. The speed variable multiplies
 * the pace, while the stamina variable is the full amount that the horse's own stamina drains from
 * and recovers to.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "packages/riding/HorseController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Engine::Testing::TestWorld;
using Riding::FloatVariable;
using Riding::Gait;
using Riding::HorseController;

namespace {

// A horse at the origin facing +Z, with its own speed and stamina variables.
struct Ride {
    TestWorld tw;
    FloatVariable* speed;
    FloatVariable* stamina;
    HorseController* horse = nullptr;
    Riding::HorseStats* stats = nullptr;

    Ride() {
        FloatVariable::Register("RideTests.Speed", 1.0f);
        FloatVariable::Register("RideTests.Stamina", 100.0f);
        speed = FloatVariable::Get("RideTests.Speed");
        stamina = FloatVariable::Get("RideTests.Stamina");
        // Open until the constructor returns, so the variables and stats assigned below are in
        // place before the horse comes to life.
        Engine::World::BuildScope scope(tw.world());
        Engine::SceneObject& object = Engine::CreateObject("Horse");
        stats = &object.AddComponent<Riding::HorseStats>();
        stats->stats = {{"Health", 100}};
        horse = &object.AddComponent<HorseController>();
        horse->speedVar = speed;
        horse->staminaVar = stamina;
        horse->stats = stats;
    }
    Engine::InputSystem& input() { return tw.world().GetSystem<Engine::InputSystem>(); }
    Engine::Vector3 position() { return horse->transform().position(); }
};

constexpr float k_Dt = 0.25f; // exact in binary, so sums are exact

} // namespace

TEST(HorseController, PacesFollowTheStickAtTheSpeedValueAndStandWithoutInput) {
    Ride ride;
    ride.speed->SetValue(1.5f);
    ride.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(ride.horse->gait(), Gait::Standing);
    EXPECT_EQ(ride.position().z, 0.0f);

    ride.input().SetAxis("Vertical", 0.5f);
    // Four steps of 0.25 s at 1.5 m/s: 0.375 m each, 1.5 m together.
    ride.tw.StepFrames(4, k_Dt);
    EXPECT_EQ(ride.horse->gait(), Gait::Walking);
    EXPECT_FLOAT_EQ(ride.horse->currentSpeed(), 1.5f);
    EXPECT_NEAR(ride.position().z, 1.5f, 1e-4f) << "one second at half of 2 m/s times 1.5";

    ride.input().SetAxis("Vertical", 1);
    ride.tw.StepFrames(4, k_Dt);
    EXPECT_EQ(ride.horse->gait(), Gait::Trotting);
    EXPECT_FLOAT_EQ(ride.horse->currentSpeed(), 6.0f) << "4 m/s times 1.5";

    // The stick is still fully forward, so standing can come from nothing but this switch.
    ride.horse->acceptsInput = false;
    ride.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(ride.horse->gait(), Gait::Standing) << "input switched off";
}

TEST(HorseController, GallopsOnFire3UntilStaminaRunsOutThenRecovers) {
    Ride ride;
    // This sets the full amount; horse->stamina() is what is left of it.
    ride.stamina->SetValue(5);
    ride.tw.StepFrames(1, k_Dt); // first frame: stamina starts full at 5
    ride.input().SetAxis("Vertical", 1);
    ride.input().PressKey(Engine::Key::LeftShift);
    ride.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(ride.horse->gait(), Gait::Galloping);
    EXPECT_FLOAT_EQ(ride.horse->currentSpeed(), 7.0f);
    // A gallop costs 10 a second, so one step takes 2.5 and the next empties it.
    EXPECT_FLOAT_EQ(ride.horse->stamina(), 2.5f);

    ride.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(ride.horse->stamina(), 0.0f) << "never below zero";
    EXPECT_TRUE(ride.horse->winded());
    ride.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(ride.horse->gait(), Gait::Trotting) << "out of stamina the horse trots";
    // Recovery is 5 a second, also while trotting: one step gives 1.25, exactly a quarter of 5, so
    // the limit itself already counts as recovered. Without that limit the horse would switch
    // between gallop and trot on tiny amounts of stamina.
    EXPECT_FLOAT_EQ(ride.horse->stamina(), 1.25f);
    EXPECT_FALSE(ride.horse->winded()) << "a quarter of the stamina value lets it gallop again";
    ride.tw.StepFrames(1, k_Dt);
    EXPECT_EQ(ride.horse->gait(), Gait::Galloping);

    ride.input().ReleaseKey(Engine::Key::LeftShift);
    // Eight steps could give back 10, twice the full amount, so this reaches the cap.
    ride.tw.StepFrames(8, k_Dt);
    EXPECT_EQ(ride.horse->stamina(), 5.0f) << "recovers up to the stamina value, no further";
}

TEST(HorseController, TurnsWithHorizontalAndCannotGallopAtZeroHealth) {
    Ride ride;
    ride.stats->GetStat("Health")->value = 0;
    ride.input().SetAxis("Horizontal", 1);
    ride.input().SetAxis("Vertical", 1);
    ride.input().PressKey(Engine::Key::LeftShift);
    // 30 degrees a step, 90 after three, which turns the heading from +Z to +X.
    ride.tw.StepFrames(3, k_Dt); // 0.75 s at 120 degrees per second
    EXPECT_NEAR(ride.horse->transform().eulerAngles().y, 90.0f, 1e-3f);
    // Stamina is still at its full 100, so it is the health of 0 that holds the horse to a trot.
    EXPECT_EQ(ride.horse->gait(), Gait::Trotting);
    EXPECT_GT(ride.position().x, 0.0f) << "trotted along its turning heading";
}

TEST(HorseController, NothingMovesWhilePaused) {
    Ride ride;
    ride.input().SetAxis("Vertical", 1);
    ride.tw.StepFrames(1, k_Dt);
    // The horse has already moved for one step and the stick stays forward, so it is the time
    // scale that stops it.
    Engine::Time::SetTimeScale(0);
    const Engine::Vector3 before = ride.position();
    ride.tw.StepFrames(4, k_Dt);
    EXPECT_EQ(ride.position().z, before.z);
}

TEST(HorseController, TheAnimatorFollowsThePaceNotTheUpgradedSpeed) {
    Ride ride;
    Engine::AnimatorControllerBuilder b("Gait");
    b.AddFloat("Speed");
    b.AddLayer("Base").AddState("Idle");
    auto& animator = ride.horse->sceneObject().AddComponent<Engine::Animator>(b.Build());
    // Has to match the float declared in the controller above.
    ride.horse->speedParameter = "Speed";
    ride.speed->SetValue(1.5f);
    ride.input().SetAxis("Vertical", 1);
    ride.tw.StepFrames(2, k_Dt);
    EXPECT_FLOAT_EQ(ride.horse->currentSpeed(), 6.0f);
    // 6.0 is the trot of 4 times the speed value of 1.5; the animator gets the 4 without the
    // factor.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 4.0f) << "a trot, however fast the horse";
    ride.input().SetAxis("Vertical", -0.5f);
    ride.tw.StepFrames(1, k_Dt);
    // Half of the 2 m/s walk, sent as a positive number although the stick points back.
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f) << "backing up walks";
}
