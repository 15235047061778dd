#pragma once
// The mobile services of one world, simulated: rewarded videos, purchases, native alerts,
// local notifications, the tracking prompt, game services, advertisements and sharing. The same
// stand-in runs headless and on the desktop; `settings` script how it answers.
//
//   auto& mobile = Mobile::MobileServices::instance();
//   mobile.Initialize();
//   mobile.purchasing().Purchase("coins_1000");
//
// Every answer is an event raised in the frame's animation phase of a later frame, never
// inside the call that caused it. Subscribe with an owner (Event::Subscribe(component, …)) or
// keep the Subscription, so a destroyed listener is never called.

#include "engine/scene/WorldSystem.h"
#include "packages/mobile/Advertising.h"
#include "packages/mobile/Deliveries.h"
#include "packages/mobile/GameServices.h"
#include "packages/mobile/LocalNotifications.h"
#include "packages/mobile/MobileSettings.h"
#include "packages/mobile/NativeAlerts.h"
#include "packages/mobile/Purchasing.h"
#include "packages/mobile/RewardedVideos.h"
#include "packages/mobile/Sharing.h"
#include "packages/mobile/Tracking.h"

namespace Mobile {

class MobileServices : public Engine::WorldSystem {
public:
    static MobileServices& instance();

    MobileSettings settings;

    /// Starts the services (idempotent): videos and notifications at once; the store connects
    /// and the player signs in to the game services a response delay later.
    void Initialize();
    bool isInitialized() const { return m_initialized; }

    RewardedVideos& rewardedVideos() { return m_videos; }
    Purchasing& purchasing() { return m_purchasing; }
    NativeAlerts& alerts() { return m_alerts; }
    LocalNotifications& notifications() { return m_notifications; }
    Tracking& tracking() { return m_tracking; }
    GameServices& gameServices() { return m_gameServices; }
    RatingPrompt& ratingPrompt() { return m_ratingPrompt; }
    Advertising& advertising() { return m_advertising; }
    Sharing& sharing() { return m_sharing; }

    /// The answers on their way; used by the services.
    Deliveries& deliveries() { return m_deliveries; }

    void FrameAnimate(float dt) override;

private:
    bool m_initialized = false;
    Deliveries m_deliveries;
    RewardedVideos m_videos{*this};
    Purchasing m_purchasing{*this};
    NativeAlerts m_alerts{*this};
    LocalNotifications m_notifications{*this};
    Tracking m_tracking{*this};
    GameServices m_gameServices{*this};
    RatingPrompt m_ratingPrompt;
    Advertising m_advertising{*this};
    Sharing m_sharing{*this};
};

} // namespace Mobile
