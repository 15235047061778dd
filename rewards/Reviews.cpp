/*
 * Runs the store review flow as a routine on the registered component, so callers of the static
 * RequestStoreReview need no reference to it.
 */
#include "rewards/Reviews.h"

#include "engine/platform/Log.h"
#include "packages/review/ReviewManager.h"

void Reviews::OnCreate() {
    // A Reviews created later takes the place of the earlier one.
    s_Instance = Engine::Ref<Reviews>(this);
}

void Reviews::RequestStoreReview() {
    Reviews* reviews = instance();
    if (!reviews) {
        Engine::Log::Warning("[REVIEW] No Reviews component: no review requested");
        return;
    }
    reviews->StartRoutine(reviews->RequestReview());
}

Engine::Routine Reviews::RequestReview() {
    Review::ReviewManager& manager = Review::ReviewManager::instance();
    auto request = manager.RequestReviewFlow();
    co_await request;
    // The error is checked before reviewInfo is read for the launch.
    if (request->error() != Review::ReviewError::None)
        co_return;
    auto launch = manager.LaunchReviewFlow(request->reviewInfo());
    co_await launch;
}
