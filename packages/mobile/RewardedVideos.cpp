/*
 * Plays simulated rewarded videos: a readiness check guards each start, and a delayed delivery
 * reports how the video ended. The single showing flag is shared by all networks, so a video on
 * one makes the others unready too.
 */
#include "packages/mobile/RewardedVideos.h"

#include "engine/platform/Log.h"
#include "packages/mobile/MobileServices.h"

namespace Mobile {

// A network's own entry wins over the general outcome, so one network can fail while the rest
// succeed.
Outcome RewardedVideos::OutcomeFor(const std::string& network) const {
    const MobileSettings& s = m_services.settings;
    auto it = s.rewardedVideoByNetwork.find(network);
    return it != s.rewardedVideoByNetwork.end() ? it->second : s.rewardedVideo;
}

bool RewardedVideos::IsRewardedVideoReady(const std::string& placement) const {
    return IsRewardedVideoReady(k_DefaultNetwork, placement);
}

// The placement does not affect readiness; only the network does.
bool RewardedVideos::IsRewardedVideoReady(const std::string& network, const std::string&) const {
    return m_services.isInitialized() && !m_showing && OutcomeFor(network) != Outcome::NotReady;
}

bool RewardedVideos::ShowRewardedVideo(const std::string& placement) {
    return ShowRewardedVideo(k_DefaultNetwork, placement);
}

bool RewardedVideos::ShowRewardedVideo(const std::string& network, const std::string& placement) {
    if (!IsRewardedVideoReady(network, placement)) {
        Engine::Log::Warning("[MOBILE] No rewarded video ready on " + network + " for " +
                             placement);
        return false;
    }
    m_showing = true;
    // Decided at the start, so settings changed during the delay do not alter this video's result.
    const bool completed = OutcomeFor(network) == Outcome::Complete;
    m_services.deliveries().Post(m_services.settings.responseSeconds,
                                 [this, network, placement, completed] {
                                     // Cleared first, so a listener may show another video
                                     // straight away.
                                     m_showing = false;
                                     onRewardedVideoCompleted.Raise(network, placement, completed);
                                 });
    return true;
}

} // namespace Mobile
