#pragma once
// Simulated rewarded video ads, by ad network and placement.
//
// Contracts:
// - A video is ready once the services are initialised, when its network's outcome is not
//   NotReady and no video is showing.
// - ShowRewardedVideo starts one; `onRewardedVideoCompleted(network, placement, completed)` is
//   raised once, a response delay later (always on a later frame): completed is true when the
//   video was watched to the end (outcome Complete), false when closed early.

#include "engine/scene/Events.h"
#include "packages/mobile/MobileSettings.h"

#include <string>

namespace Mobile {

class MobileServices;

inline constexpr const char* k_DefaultNetwork = "Default";
inline constexpr const char* k_DefaultPlacement = "DefaultRewardedVideo";

class RewardedVideos {
public:
    explicit RewardedVideos(MobileServices& services) : m_services(services) {}

    /// On the default network.
    bool IsRewardedVideoReady(const std::string& placement = k_DefaultPlacement) const;
    bool IsRewardedVideoReady(const std::string& network, const std::string& placement) const;
    /// False (logged) when no video is ready there.
    bool ShowRewardedVideo(const std::string& placement = k_DefaultPlacement);
    bool ShowRewardedVideo(const std::string& network, const std::string& placement);

    bool isShowing() const { return m_showing; }

    Engine::Event<const std::string&, const std::string&, bool> onRewardedVideoCompleted;

private:
    Outcome OutcomeFor(const std::string& network) const;

    MobileServices& m_services;
    bool m_showing = false;
};

} // namespace Mobile
