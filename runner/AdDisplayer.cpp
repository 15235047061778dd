/*
 * Shows the runner's rewarded video and turns its completion into CompleteRewardedAdToEarnCoins.
 * It pays nothing itself: the coins are left to whoever listens to that event.
 */
#include "runner/AdDisplayer.h"

#include "packages/mobile/MobileServices.h"

#include <string>

namespace Runner {

namespace {
constexpr const char* k_Placement = "RunnerCoins";
}

void AdDisplayer::OnCreate() {
    // The first living instance keeps the place; a later one does not replace it.
    if (!s_Instance)
        s_Instance = Engine::Ref<AdDisplayer>(this);
}

void AdDisplayer::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void AdDisplayer::OnEnable() {
    m_Completed =
        Mobile::MobileServices::instance().rewardedVideos().onRewardedVideoCompleted.Subscribe(
            [this](const std::string&, const std::string& placement, bool completed) {
                // The completion event also reports videos of other placements, so only this
                // placement counts, and only while a video shown here is awaited.
                if (placement != k_Placement || !m_waiting)
                    return;
                m_waiting = false;
                if (completed)
                    CompleteRewardedAdToEarnCoins.Raise();
            });
}

void AdDisplayer::OnDisable() {
    m_Completed.Reset();
}

bool AdDisplayer::IsRewardedAdReady() const {
    // Asks about the same network and placement that ShowRewardedAdToEarnCoins uses, so the answer
    // fits that video.
    return Mobile::MobileServices::instance().rewardedVideos().IsRewardedVideoReady(
        Mobile::k_DefaultNetwork, k_Placement);
}

bool AdDisplayer::ShowRewardedAdToEarnCoins() {
    if (!Mobile::MobileServices::instance().rewardedVideos().ShowRewardedVideo(
            Mobile::k_DefaultNetwork, k_Placement))
        return false;
    m_waiting = true;
    return true;
}

} // namespace Runner
