#pragma once
// Starts the mobile services when the game starts: the services themselves, the tracking
// permission request and the daily reminder. One instance lives across scene loads.
//
// Contract (when created; a rejected duplicate destroys its object at the end of the frame
// and still does the rest): with enablePremiumFeatures the services start; tracking permission
// is asked (the answer is not used); pending notifications are cancelled and delivered ones
// cleared; then the reminder is scheduled a day and a second from now, so every start moves it
// to a day after the last start.

#include "core/PersistentSingleton.h"

#include <cstdint>

class PremiumFeaturesManager : public Core::Utilities::PersistentSingleton<PremiumFeaturesManager> {
public:
    static constexpr std::int64_t k_ReminderDelaySeconds = 24 * 3600 + 1;
    static constexpr const char* k_ReminderTitle = "Saddle up for Adventure";
    static constexpr const char* k_ReminderBody =
        "Ride to Adventure! Experience the Ultimate Manehaven Today!";

    static PremiumFeaturesManager* Instance() { return instance(); }

    // Scene data.
    bool enablePremiumFeatures = true;

    /// Only when notifications are initialised: the reminder, with the app badge + 1.
    void ScheduleLocalNotification();

protected:
    void OnCreate() override;
};
