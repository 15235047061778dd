#pragma once
// The in-app review service, simulated: request the review flow, then launch it with the
// review info the request gave. Both are asynchronous operations a routine can co_await:
//
//   auto request = Review::ReviewManager::instance().RequestReviewFlow();
//   co_await request;
//   if (request->error() != Review::ReviewError::None)
//       co_return;
//   co_await Review::ReviewManager::instance().LaunchReviewFlow(request->reviewInfo());
//
// Contracts:
// - Each operation completes a response delay (unscaled) later, always on a later frame, in
//   the frame's animation phase.
// - `settings.requestFails` makes requests end with RequestFailed. A review info serves one
//   launch; launching with one not given by a request, or used already, ends with InvalidInfo.
// - Whether the player actually reviews is not reported, as on the real stores.

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/WorldSystem.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Review {

enum class ReviewError { None, RequestFailed, InvalidInfo };

struct ReviewInfo {
    uint64_t id = 0; // 0: no info
};

class ReviewOperation : public Engine::AsyncOperation {
public:
    /// Meaningful once done.
    ReviewError error() const { return m_error; }
    /// The info for LaunchReviewFlow, after a request that succeeded.
    const ReviewInfo& reviewInfo() const { return m_info; }

private:
    friend class ReviewManager;
    ReviewError m_error = ReviewError::None;
    ReviewInfo m_info;
};

struct ReviewSettings {
    float responseSeconds = 0.5f;
    bool requestFails = false;
};

class ReviewManager : public Engine::WorldSystem {
public:
    static ReviewManager& instance();

    ReviewSettings settings;

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    /// Review flows shown to the player so far.
    int launchCount() const { return m_launches; }

    void FrameAnimate(float dt) override;

private:
    struct Pending {
        std::shared_ptr<ReviewOperation> operation;
        uint64_t readyFrame;
        double dueTime;
        bool isLaunch;
    };
    std::shared_ptr<ReviewOperation> Begin(ReviewError error, ReviewInfo info, bool isLaunch);

    std::vector<Pending> m_pending;
    std::set<uint64_t> m_unusedInfos;
    uint64_t m_nextInfo = 1;
    int m_launches = 0;
};

} // namespace Review
