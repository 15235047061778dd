#pragma once
// A button that shows a rewarded video for coins. It pays nothing itself: what it pays is
// bound to rewardUser and to the static CompleteRewardedAdToEarnCoins.
//
// Contract:
// - Every frame the indicator AdAvaialbe is active exactly while a video is ready on the
//   default network.
// - ShowRewardedAdToEarnCoins shows a video on the default network, or else on the second
//   network's default placement, or does nothing when neither is ready or a video of this
//   button is still pending. A video watched to the end raises CompleteRewardedAdToEarnCoins
//   (when it has listeners), then rewardUser, once per video.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "rewards/RewardedVideoRequest.h"

#include <string>

class RewardAdButton : public Engine::Component {
public:
    /// The network tried when the default one has no video.
    static constexpr const char* k_SecondNetwork = "Fallback";

    static inline Engine::Event<> CompleteRewardedAdToEarnCoins;
    /// Declared for scenes that offer a video to continue a lost game; nothing raises it.
    static inline Engine::Event<> CompleteRewardedAdToRecoverLostGame;

    // Scene data.
    Engine::BoundEvent<> rewardUser;
    Engine::Ref<Engine::SceneObject> AdAvaialbe;

    void ShowRewardedAdToEarnCoins();
    static bool CanShowRewardedAd();
    static bool CanShowRewardedAd(const std::string& network, const std::string& placement);

protected:
    void Update() override;

private:
    void ShowOn(const std::string& network, const std::string& placement);
    void OnWatched();

    RewardedVideoRequest m_request;
};
