// The stable shows the chosen rider in the saddle of the horse shown, facing the way it faces.

#include "content/horse/HorseBuilder.h"
#include "content/stable/StableStage.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Shows the horses one at a time and compares each rider's stage with a seat point worked out from
// that horse's model.
TEST(StableStage, EveryRiderSitsInTheSaddleOfEveryHorseFacingItsHead) {
    Engine::Testing::TestWorld tw;
    std::vector<Content::StableHorse> horses;
    std::vector<Content::StableRider> riders;
    {
        Engine::World::BuildScope scope(tw.world());
        Content::BuildStableStage(horses, riders);
    }
    // With no riders the inner loop would check nothing and the test would pass.
    ASSERT_FALSE(riders.empty());
    for (const Content::StableHorse& horse : horses) {
        horse.stage->SetActive(true);
        // The frame comes after the horse is switched on and before positions are read, so the
        // riders can be placed for this horse.
        tw.StepFrames(1);
        const Engine::Transform& model = horse.model->transform();
        // Going through the model's transform makes the seat follow that horse's scale as well as
        // its place and heading.
        const Engine::Vector3 seat =
            model.TransformPoint({0, Content::Horse::k_SeatHeight, -0.05f});
        const Engine::Vector3 ahead = model.TransformPoint({0, 0, 1}) - model.TransformPoint({});
        for (const Content::StableRider& rider : riders) {
            const Engine::Transform& sitter = rider.stage->transform();
            const Engine::Vector3 at = sitter.position();
            EXPECT_NEAR(at.x, seat.x, 0.02f) << rider.title;
            EXPECT_NEAR(at.y, seat.y, 0.02f) << rider.title;
            EXPECT_NEAR(at.z, seat.z, 0.02f) << rider.title;
            const Engine::Vector3 facing =
                sitter.TransformPoint({0, 0, 1}) - sitter.TransformPoint({});
            // Only the horse's vector is divided by its length; the rider's counts as length one.
            // The 0.99 limit allows about eight degrees between them.
            const float cosine =
                (facing.x * ahead.x + facing.y * ahead.y + facing.z * ahead.z) /
                std::sqrt(ahead.x * ahead.x + ahead.y * ahead.y + ahead.z * ahead.z);
            EXPECT_GT(cosine, 0.99f) // the model may be scaled by the horse's build
                << rider.title;
        }
        horse.stage->SetActive(false);
    }
}
