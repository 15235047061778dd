// A ridden horse's jump as the stable and the animator make it: its jump stat from the Strength
// bought for it, and its legs tucked through the animator while it is in the air.

#include "content/horse/HorseBuilder.h"
#include "data/PreferenceKeys.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Degrees a joint turns its limb from hanging straight down, about the horse's sideways axis
// (negative: the hoof forward); Euler angles would fold anything past 90 degrees back.
float Pitch(Engine::SceneObject* o) {
    const Engine::Vector3 limb = o->transform().localRotation() * Engine::Vector3{0, -1, 0};
    return std::atan2(-limb.z, -limb.y) * 57.2957795f;
}

} // namespace

TEST(HorseJump, TheJumpStatRisesWithTheStrengthBoughtForThatHorseAlone) {
    Engine::Testing::TestWorld tw;
    const std::pair<int, float> rows[] = {{0, 1.0f},  {1, 1.1f},  {5, 1.5f},
                                          {11, 2.1f}, {40, 2.1f}, {-3, 1.0f}};
    for (const auto& [level, stat] : rows) {
        PreferenceKeys::Strength[4].Set(level);
        EXPECT_FLOAT_EQ(Content::Horse::JumpStatOf(4), stat) << "level " << level;
    }
    PreferenceKeys::StrengthVar.Set(3.3f); // every horse's purchases added up
    EXPECT_FLOAT_EQ(Content::Horse::JumpStatOf(0), 1.0f) << "horse 0 was never trained";

    Engine::World::BuildScope scope(tw.world());
    PreferenceKeys::Strength[2].Set(6);
    const Content::Horse::RideHorse ride = Content::Horse::BuildRideHorse(2, 0, {}, 0);
    EXPECT_FLOAT_EQ(ride.controller->jumpStat(), 1.6f) << "the ridden horse carries it";
}

TEST(HorseJump, TheLegsTuckWhileJumpingAndTheGaitComesBackOnLanding) {
    Engine::Testing::TestWorld tw;
    Content::Horse::HorseModel horse;
    Engine::Animator* animator = nullptr;
    {
        Engine::World::BuildScope scope(tw.world());
        horse = Content::Horse::BuildHorse(Engine::CreateObject("Horse"), 0);
        animator = horse.pose->sceneObject().GetComponent<Engine::Animator>();
    }
    animator->SetFloat(Content::Horse::k_SpeedParameter, 8);
    tw.StepSeconds(1);
    const auto galloping = [&] {
        return animator->GetCurrentAnimatorStateInfo(0).IsName("Gallop");
    };
    ASSERT_TRUE(galloping());

    animator->SetBool(Content::Horse::k_JumpParameter, true);
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    for (size_t leg = 0; leg < 4; ++leg) {
        const float knee = Pitch(horse.pose->lowerLegs[leg].get());
        EXPECT_GT(knee, 70.0f) << "leg " << leg << " folded";
    }
    EXPECT_LT(Pitch(horse.pose->upperLegs[0].get()), -50.0f) << "the forelegs drawn up";
    const float held = Pitch(horse.pose->lowerLegs[0].get());
    tw.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Pitch(horse.pose->lowerLegs[0].get()), held) << "held until the landing";

    animator->SetBool(Content::Horse::k_JumpParameter, false);
    tw.StepSeconds(0.5f);
    EXPECT_TRUE(galloping()) << "straight back into the gallop";
    EXPECT_LT(Pitch(horse.pose->lowerLegs[0].get()), 61.0f);
}
