/*
 * Runs the two-step store review flow: a request yields a review info, and a launch spends that
 * info. Both calls return an operation that completes on a later frame and then carries an error
 * code, so callers wait for it with co_await or poll isDone. Failures are forced through the
 * manager's settings.
 */
#include "packages/review/ReviewManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using Review::ReviewError;
using Review::ReviewManager;

namespace {
// Asks for a review the way the game's rate button does, recording each step.
struct Rater : Component {
    std::vector<std::string> steps;

    // A coroutine keeps a reference parameter as a reference, so self must outlive the routine.
    // Here the routine is started on that same component.
    static Routine RequestStoreReview(Rater& self) {
        auto request = ReviewManager::instance().RequestReviewFlow();
        self.steps.push_back("requested");
        co_await request;
        // The info is read after this check, so a failed request never reaches the launch.
        if (request->error() != ReviewError::None) {
            self.steps.push_back("request failed");
            co_return;
        }
        auto launch = ReviewManager::instance().LaunchReviewFlow(request->reviewInfo());
        co_await launch;
        self.steps.push_back(launch->error() == ReviewError::None ? "launched" : "launch failed");
    }
};
} // namespace

TEST(ReviewManager, RequestThenLaunchEachCompletingOnALaterFrame) {
    TestWorld tw;
    auto& rater = CreateObject("Rate").AddComponent<Rater>();
    tw.StepFrames(1);
    rater.StartRoutine(Rater::RequestStoreReview(rater));
    // The routine runs up to its first co_await inside StartRoutine, so the first step is already
    // there.
    EXPECT_EQ(rater.steps, (std::vector<std::string>{"requested"}));
    tw.StepSeconds(0.45f);
    EXPECT_EQ(rater.steps.size(), 1u);
    // 1.05 seconds in all cover both waits, the request and then the launch.
    tw.StepSeconds(0.6f);
    EXPECT_EQ(rater.steps, (std::vector<std::string>{"requested", "launched"}));
    EXPECT_EQ(ReviewManager::instance().launchCount(), 1);
}

TEST(ReviewManager, FailedRequestsAndUnusableInfosAreReportedAsErrors) {
    TestWorld tw;
    ReviewManager& reviews = ReviewManager::instance();
    reviews.settings.requestFails = true;
    // Even with no response time the result waits for a later frame, as the isDone check below
    // shows.
    reviews.settings.responseSeconds = 0;
    auto& rater = CreateObject("Rate").AddComponent<Rater>();
    tw.StepFrames(1);
    rater.StartRoutine(Rater::RequestStoreReview(rater));
    tw.StepFrames(3);
    EXPECT_EQ(rater.steps, (std::vector<std::string>{"requested", "request failed"}));

    reviews.settings.requestFails = false;
    auto request = reviews.RequestReviewFlow();
    EXPECT_FALSE(request->isDone()) << "never inside the call";
    tw.StepFrames(1);
    ASSERT_TRUE(request->isDone());
    auto first = reviews.LaunchReviewFlow(request->reviewInfo());
    // The info is used up by the launch call itself, not by its completion: this second call comes
    // in the same frame and still fails. An info that no request handed out fails the same way, so
    // launchCount stays at 1.
    auto again = reviews.LaunchReviewFlow(request->reviewInfo());
    auto made = reviews.LaunchReviewFlow(Review::ReviewInfo{42});
    tw.StepFrames(1);
    EXPECT_EQ(first->error(), ReviewError::None);
    EXPECT_EQ(again->error(), ReviewError::InvalidInfo);
    EXPECT_EQ(made->error(), ReviewError::InvalidInfo);
    EXPECT_EQ(reviews.launchCount(), 1);
}
