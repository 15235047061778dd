/*
 * Offers a rewarded video and reports when it was watched. A press picks a network and hands it to
 * m_request, whose callback leads to OnWatched; that tells the static event first, then the
 * scene's own.
 */
#include "rewards/RewardAdButton.h"

#include "packages/mobile/MobileServices.h"
#include "ui/menus/Toast.h"

bool RewardAdButton::CanShowRewardedAd() {
    return Mobile::MobileServices::instance().rewardedVideos().IsRewardedVideoReady();
}

bool RewardAdButton::CanShowRewardedAd(const std::string& network, const std::string& placement) {
    return Mobile::MobileServices::instance().rewardedVideos().IsRewardedVideoReady(network,
                                                                                    placement);
}

void RewardAdButton::Update() {
    // Follows the default network only, so the indicator can be off while a press still finds a
    // video on the second network.
    if (AdAvaialbe)
        AdAvaialbe->SetActive(CanShowRewardedAd());
}

void RewardAdButton::ShowRewardedAdToEarnCoins() {
    if (CanShowRewardedAd())
        ShowOn(Mobile::k_DefaultNetwork, Mobile::k_DefaultPlacement);
    else if (CanShowRewardedAd(k_SecondNetwork, Mobile::k_DefaultPlacement))
        ShowOn(k_SecondNetwork, Mobile::k_DefaultPlacement);
    else
        Core::UI::Toast::Post(Core::UI::k_NoVideoYet);
}

void RewardAdButton::ShowOn(const std::string& network, const std::string& placement) {
    m_request.Show(*this, network, placement, [this] { OnWatched(); });
}

void RewardAdButton::OnWatched() {
    // Only the static event depends on having listeners; rewardUser is invoked either way.
    if (CompleteRewardedAdToEarnCoins.hasListeners())
        CompleteRewardedAdToEarnCoins.Raise();
    rewardUser.Invoke();
}
