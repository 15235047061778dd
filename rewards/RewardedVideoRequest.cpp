/*
 * Carries one rewarded video from request to answer: Show stores what it waits for and subscribes,
 * and OnCompleted matches the answer, then clears both.
 */
#include "rewards/RewardedVideoRequest.h"

#include "packages/mobile/MobileServices.h"

bool RewardedVideoRequest::Show(const Engine::Component& owner, const std::string& network,
                                const std::string& placement, std::function<void()> onWatched) {
    if (m_pending)
        return false;
    Mobile::RewardedVideos& videos = Mobile::MobileServices::instance().rewardedVideos();
    // Stored and subscribed before the video starts, because OnCompleted ignores an answer that
    // finds nothing pending.
    m_pending = Pending{network, placement, std::move(onWatched)};
    m_handler = videos.onRewardedVideoCompleted.Subscribe(
        owner, [this](const std::string& n, const std::string& p, bool watched) {
            OnCompleted(n, p, watched);
        });
    if (!videos.ShowRewardedVideo(network, placement)) {
        m_pending.reset();
        m_handler.Disconnect();
        return false;
    }
    return true;
}

void RewardedVideoRequest::OnCompleted(const std::string& network, const std::string& placement,
                                       bool watched) {
    if (!m_pending || m_pending->network != network || m_pending->placement != placement)
        return;
    // The callback is moved out before the reset destroys it. With the request already cleared
    // when it runs, it may call Show again.
    std::function<void()> onWatched = std::move(m_pending->onWatched);
    m_pending.reset();
    m_handler.Disconnect();
    if (watched && onWatched)
        onWatched();
}
