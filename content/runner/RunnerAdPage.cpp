/*
 * Shows and hides the ad page by polling for a rewarded video and by listening for interstitials.
 * The two events set a flag and a start time while the component is enabled, and Update turns
 * these into the page's visibility and text.
 */
#include "content/runner/RunnerAdPage.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "packages/mobile/MobileServices.h"

#include <algorithm>
#include <cmath>

namespace Content::Runner {

std::string AdPage::CountdownText(float secondsLeft) {
    // Rounds up and stops at 1: 3.2 gives 4, and -0.5 gives 1. A non-finite value is caught first,
    // as converting it to int is undefined.
    const int whole = std::isfinite(secondsLeft) ? int(std::ceil(std::max(secondsLeft, 1.0f))) : 1;
    return "Closes in " + std::to_string(whole);
}

void AdPage::OnEnable() {
    Mobile::Advertising& ads = Mobile::MobileServices::instance().advertising();
    m_Shown = ads.onInterstitialShown.Subscribe([this] {
        m_interstitial = true;
        // Unscaled time keeps the countdown running while the game's time is stopped.
        m_shownAt = Engine::Time::unscaledTimeAsDouble();
    });
    m_Closed = ads.onInterstitialClosed.Subscribe([this](bool) { m_interstitial = false; });
}

void AdPage::OnDisable() {
    m_Shown.Reset();
    m_Closed.Reset();
    // No closing event arrives once unsubscribed, so the flag must not outlast the subscription.
    m_interstitial = false;
}

void AdPage::Update() {
    Mobile::MobileServices& mobile = Mobile::MobileServices::instance();
    const bool video = mobile.rewardedVideos().isShowing();
    if (Engine::SceneObject* o = page.get(); o && o->activeSelf() != (video || m_interstitial))
        o->SetActive(video || m_interstitial);
    Engine::UI::Label* label = countdown.get();
    if (!label)
        return;
    if (m_interstitial) {
        const float left = mobile.settings.interstitialSeconds -
                           float(Engine::Time::unscaledTimeAsDouble() - m_shownAt);
        label->text = CountdownText(left);
    } else if (video) {
        label->text = k_VideoText;
    }
}

} // namespace Content::Runner
