/*
 * Turns a button press into a rewarded video and a finished video into coins, with
 * RewardedVideoRequest keeping track of the one video in flight.
 */
#include "rewards/RewardVideoButton.h"

#include "data/GameManager.h"
#include "packages/mobile/MobileServices.h"
#include "rewards/WalletLabels.h"
#include "ui/menus/Toast.h"

bool RewardVideoButton::CanShowRewardedAd() {
    return Mobile::MobileServices::instance().rewardedVideos().IsRewardedVideoReady();
}

void RewardVideoButton::WatchRewardAd() {
    if (!CanShowRewardedAd()) {
        Core::UI::Toast::Post(Core::UI::k_NoVideoYet);
        return;
    }
    // A press while a video is pending is dropped by the request. On success the coins come first,
    // so the labels and the callback's listeners see the new balance.
    m_request.Show(*this, Mobile::k_DefaultNetwork, Mobile::k_DefaultPlacement, [this] {
        if (auto* wallet = TowerDefense::Game::GameManager::instance())
            wallet->AddCurrency(k_VideoCoins);
        RefreshWalletLabels();
        callback.Invoke();
    });
}

void RewardVideoButton::GiveSpinAfterRewardAd(std::int32_t spin) {
    if (auto* wallet = TowerDefense::Game::GameManager::instance())
        wallet->AddSpinCurrency(spin);
    RefreshWalletLabels();
}
