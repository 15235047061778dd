#pragma once
// How the simulated mobile services answer. Tests and the desktop change these on
// MobileServices::instance().settings; each world starts with the defaults (all succeed).

#include <map>
#include <string>

namespace Mobile {

/// What a simulated service does with the next request. Services without a deferred state
/// treat Defer as Fail.
enum class Outcome {
    Complete, // the video is watched, the purchase goes through, permission is granted
    Fail,     // the video is closed early, the purchase fails, permission is denied
    Defer,    // the purchase waits for approval
    NotReady, // no video to show, the store cannot be reached, the service is unavailable
};

struct MobileSettings {
    /// Unscaled seconds from a request to its simulated answer (always a later frame).
    float responseSeconds = 0.5f;
    Outcome rewardedVideo = Outcome::Complete;
    /// Overrides `rewardedVideo` for the named ad networks.
    std::map<std::string, Outcome> rewardedVideoByNetwork;
    Outcome purchase = Outcome::Complete;
    /// The reason a failed purchase reports.
    std::string purchaseFailureReason = "UserCancelled";
    /// Complete: notifications are permitted; anything else: they are not.
    Outcome notifications = Outcome::Complete;
    Outcome tracking = Outcome::Complete;
    /// Complete: the player signs in to the game services; anything else: they stay off.
    Outcome gameServices = Outcome::Complete;
    Outcome interstitial = Outcome::Complete;
    /// Unscaled seconds the simulated interstitial page stays open.
    float interstitialSeconds = 3;
    Outcome banner = Outcome::Complete;
    /// Complete: the picture is shared (on the desktop: written into the data folder).
    Outcome sharing = Outcome::Complete;
    /// The button the simulated player presses on a native alert (clamped to its buttons).
    int alertChoice = 0;
};

} // namespace Mobile
