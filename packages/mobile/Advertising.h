#pragma once
// Simulated interstitial and banner advertisements, and the store links.
//
// Contracts:
// - An interstitial is ready once the services are initialised, while none is showing and the
//   `interstitial` outcome is not NotReady. ShowInterstitial opens the simulated ad page:
//   `onInterstitialShown` is raised on a later frame, then `onInterstitialClosed(completed)`
//   `interstitialSeconds` later (completed = outcome Complete). A Fail outcome closes it a
//   response delay after the request without showing it.
// - ShowBanner shows the banner a response delay later when the `banner` outcome is Complete
//   (raising onBannerShown), otherwise the banner stays hidden and onBannerFailed is raised.
//   HideBanner hides it at once and drops a banner still loading.
// - OpenStoreLink has no store to open on the desktop: it logs the link and does nothing.

#include "engine/scene/Events.h"

#include <cstdint>
#include <string>

namespace Mobile {

class MobileServices;

class Advertising {
public:
    explicit Advertising(MobileServices& services) : m_services(services) {}

    bool IsInterstitialReady() const;
    /// False (logged) when no interstitial is ready.
    bool ShowInterstitial();
    bool isInterstitialShowing() const { return m_interstitial; }
    Engine::Event<> onInterstitialShown;
    Engine::Event<bool> onInterstitialClosed;

    void ShowBanner();
    void HideBanner();
    bool isBannerShown() const { return m_banner; }
    Engine::Event<> onBannerShown, onBannerFailed;

    void OpenStoreLink(const std::string& url);

private:
    MobileServices& m_services;
    bool m_interstitial = false;
    bool m_banner = false;
    /// Bumped by HideBanner so a banner still loading is dropped.
    std::uint64_t m_bannerRequest = 0;
};

} // namespace Mobile
