#pragma once
// A button that shows a rewarded video on the default network and pays 500 coins for it.
//
// Contract: WatchRewardAd does nothing when no video is ready or this button's video is still
// pending. A video watched to the end pays 500 coins once, rewrites the balances and raises
// callback. GiveSpinAfterRewardAd adds spins (bound to callback where a scene wants it).

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "rewards/RewardedVideoRequest.h"

#include <cstdint>

class RewardVideoButton : public Engine::Component {
public:
    static constexpr std::int32_t k_VideoCoins = 500;

    // Scene data.
    Engine::BoundEvent<> callback;
    Engine::Ref<Engine::UI::Button> rewardButton; // not driven by code

    void WatchRewardAd();
    static bool CanShowRewardedAd();
    void GiveSpinAfterRewardAd(std::int32_t spin);

private:
    RewardedVideoRequest m_request;
};
