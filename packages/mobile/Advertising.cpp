/*
 * Simulates ads by posting their outcomes to the shared delivery queue, so a caller gets its
 * events on a later frame and not from inside its own call. The posted answers capture this, so
 * the object has to outlive those still waiting.
 */
#include "packages/mobile/Advertising.h"

#include "engine/platform/Log.h"
#include "packages/mobile/MobileServices.h"

namespace Mobile {

bool Advertising::IsInterstitialReady() const {
    return m_services.isInitialized() && !m_interstitial &&
           m_services.settings.interstitial != Outcome::NotReady;
}

bool Advertising::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        Engine::Log::Info("[MOBILE] No interstitial ad is ready");
        return false;
    }
    // Set at the request, not when the ad appears, so a second request is refused until the
    // closing answer clears it.
    m_interstitial = true;
    const MobileSettings& s = m_services.settings;
    if (s.interstitial != Outcome::Complete) {
        m_services.deliveries().Post(s.responseSeconds, [this] {
            m_interstitial = false;
            onInterstitialClosed.Raise(false);
        });
        return true;
    }
    // Posted before the closing answer: with interstitialSeconds at 0 both fall due on the same
    // frame, and the posting order keeps shown ahead of closed.
    m_services.deliveries().Post(0, [this] { onInterstitialShown.Raise(); });
    m_services.deliveries().Post(s.interstitialSeconds, [this] {
        m_interstitial = false;
        onInterstitialClosed.Raise(true);
    });
    return true;
}

void Advertising::ShowBanner() {
    if (m_banner)
        return;
    // Each request gets its own number, so only the latest one counts: after two quick calls,
    // answer 1 finds m_bannerRequest at 2 and is dropped. Whether the banner loads is settled
    // here, at the request, not when the answer arrives.
    const std::uint64_t request = ++m_bannerRequest;
    const bool loads =
        m_services.isInitialized() && m_services.settings.banner == Outcome::Complete;
    m_services.deliveries().Post(m_services.settings.responseSeconds, [this, request, loads] {
        if (request != m_bannerRequest)
            return;
        m_banner = loads;
        loads ? onBannerShown.Raise() : onBannerFailed.Raise();
    });
}

void Advertising::HideBanner() {
    ++m_bannerRequest;
    m_banner = false;
}

void Advertising::OpenStoreLink(const std::string& url) {
    Engine::Log::Info("[MOBILE] No store on this device; link not opened: " + url);
}

} // namespace Mobile
