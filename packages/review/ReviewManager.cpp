/*
 * Simulates a review flow as two delayed operations: a request issues a numbered info and a launch
 * uses it up. Begin fixes the outcome at once and queues the operation; FrameAnimate completes it
 * later.
 */
#include "packages/review/ReviewManager.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Review {

ReviewManager& ReviewManager::instance() {
    return Engine::World::current().GetSystem<ReviewManager>();
}

std::shared_ptr<ReviewOperation> ReviewManager::Begin(ReviewError error, ReviewInfo info,
                                                      bool isLaunch) {
    auto operation = std::make_shared<ReviewOperation>();
    operation->m_error = error;
    operation->m_info = info;
    const float s = settings.responseSeconds;
    // A negative, infinite or NaN setting counts as no delay; readyFrame still puts completion on
    // a later frame.
    const double delay = std::isfinite(s) && s > 0 ? s : 0.0;
    m_pending.push_back({operation, Engine::Time::frameCount() + 1,
                         Engine::Time::unscaledTimeAsDouble() + delay, isLaunch});
    return operation;
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    if (settings.requestFails)
        return Begin(ReviewError::RequestFailed, {}, false);
    ReviewInfo info{m_nextInfo++};
    m_unusedInfos.insert(info.id);
    return Begin(ReviewError::None, info, false);
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    // Nothing is erased for an info already used or never issued, including the default id 0, as
    // ids start at 1.
    if (m_unusedInfos.erase(info.id) == 0)
        return Begin(ReviewError::InvalidInfo, {}, true);
    return Begin(ReviewError::None, {}, true);
}

void ReviewManager::FrameAnimate(float) {
    const uint64_t frame = Engine::Time::frameCount();
    const double now = Engine::Time::unscaledTimeAsDouble();
    std::erase_if(m_pending, [&](const Pending& p) {
        // Both conditions must hold: with a 0.5 second delay, an operation begun at 10.0 in frame
        // 100 completes in the first frame from 101 on whose time has reached 10.5.
        if (p.readyFrame > frame || p.dueTime > now)
            return false;
        if (p.isLaunch && p.operation->error() == ReviewError::None)
            ++m_launches;
        p.operation->Complete();
        return true;
    });
}

} // namespace Review
